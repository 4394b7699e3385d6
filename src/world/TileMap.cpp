/*
 * Keeps a slot's map files, turns the current map's file into a grid of tiles and cell flags, and
 * answers questions about cells and level chains. Files come from the resources at the start or
 * from the server, whose replies are matched to the requests in the order of asking. loadMapGrid
 * must run before buildMap, because buildFlags reads the grid; buildMap then has the window thread
 * compose the mini map. Tiles and flags share one index, row by row with tmw cells to a row.
 */
#include "world/TileMap.h"

#include <charconv>
#include <string>

#include "host/GameCanvas.h"
#include "net/Message.h"
#include "net/Session_ME.h"
#include "net/service/Service.h"
#include "platform/ByteStream.h"
#include "platform/GameError.h"
#include "platform/Log.h"
#include "render/Image.h"
#include "render/Resources.h"
#include "render/mGraphics.h"
#include "world/Places.h"
#include "world/TileSetTables.h"

namespace qel {

namespace {

// The level chains, entered at their first map.
constexpr std::array<std::array<int, 5>, 6> kChains{{
    {kLevel30Cave, 92, 93, -1, -1},
    {kLevel40Cave, 95, 96, 97, -1},
    {kLevel50Cave, 106, 107, 108, 109},
    {kFirstStaircaseMap, 115, kLastStaircaseMap, -1, -1},
    {kLevel70Cave, 126, 127, 128, -1},
    {kLevel90Stage1, kLevel90Stage2, kLevel90Stage3, -1, -1},
}};

// Chain and level of a map id; false outside the chains.
bool findLevel(int mapId, int& chain, int& level) {
  if (mapId < 0) return false;  // -1 pads the shorter chains
  for (int c = 0; c < static_cast<int>(kChains.size()); ++c)
    for (int l = 0; l < 5; ++l)
      if (kChains[c][l] == mapId) {
        chain = c;
        level = l;
        return true;
      }
  return false;
}

int chainLength(int chain) {
  // Counts up to the first -1, so the row holding 95, 96 and 97 has length 4 and the row ending in
  // 109 has 5.
  int n = 0;
  while (n < 5 && kChains[chain][n] >= 0) ++n;
  return n;
}

}  // namespace

TileMapState::TileMapState() : mapChangeMonitor(Slot::current()) {
  mapFiles.assign(TileMap::kMapFiles, nullptr);
  for (int i = 0; i < TileMap::kMapFiles; ++i) {
    // A map the client lacks is normal: the server sends it at the first entry.
    std::optional<Bytes> file = readResource("/map/" + std::to_string(i));
    if (file) mapFiles[i] = std::make_shared<const Bytes>(std::move(*file));
  }
}

TileMapState::~TileMapState() {
  // This runs before the members are destroyed, so a journey still under way ends while the state
  // is whole.
  if (journey.joinable()) journey.join();
}

TileMapState& TileMap::st() {
  return Slot::current().state<TileMapState>();
}

// --- Map files ---

void TileMap::storeMapFile(int m, Message& msg) {
  try {
    storeMapFile(m, msg.reader());
  } catch (const std::exception&) {
    // Swallowed, as every failure of storing a map file.
  }
}

void TileMap::storeMapFile(int m, ByteReader& in) {
  if (m < 0) return;
  auto& s = st();
  Bytes file = in.readBytes(static_cast<int64_t>(in.available()));
  // Grows with spare empty slots: with 200 slots, id 205 makes 215, and the ids just after it need
  // no further growth.
  if (static_cast<int>(s.mapFiles.size()) <= m) s.mapFiles.resize(static_cast<size_t>(m) + 10);
  // A new object rather than a change in place: whoever still holds the earlier file from mapFile
  // keeps its bytes unchanged.
  s.mapFiles[static_cast<size_t>(m)] = std::make_shared<const Bytes>(std::move(file));
}

std::shared_ptr<const Bytes> TileMap::mapFile(int m) {
  auto& s = st();
  if (m < 0 || m >= static_cast<int>(s.mapFiles.size())) return nullptr;
  return s.mapFiles[static_cast<size_t>(m)];
}

bool TileMap::hasUsableMapFile(int m) {
  std::shared_ptr<const Bytes> f = mapFile(m);
  // The first two bytes are the width and height in cells, so a zero in either means a map without
  // cells. The grid's length is not tested; loadMapGrid pads a short one.
  return f && f->size() >= 2 && (*f)[0] != 0 && (*f)[1] != 0;
}

namespace {
uint64_t sessionCloses() {
  return Session_ME::gI().closeCount.load();
}
}  // namespace

void TileMap::requestMapFile(int m) {
  // Noted before sending, with the session's close count, so that a reply finds its request and a
  // request from before a close can be told apart.
  st().mapFileRequests.emplace_back(m, sessionCloses());
  Service::gI().requestMaptemplate(m);
}

bool TileMap::mapFileAsked(int m) {
  const uint64_t closes = sessionCloses();
  for (const auto& [id, session] : st().mapFileRequests)
    if (id == m && session == closes) return true;
  return false;
}

std::optional<int> TileMap::takeMapFileRequest() {
  auto& q = st().mapFileRequests;
  // With 5 and then 8 asked on this connection, the first reply is taken for map 5 and the second
  // for map 8. Requests from before a close are dropped first, or the new connection's replies
  // would be stored under their ids.
  const uint64_t closes = sessionCloses();
  while (!q.empty() && q.front().second != closes) q.erase(q.begin());  // asked before a close
  if (q.empty()) return std::nullopt;
  int m = q.front().first;
  q.erase(q.begin());
  return m;
}

std::optional<int> TileMap::storeMapFileReply(ByteReader& in) {
  // The request is used up before the bytes are stored, so one reply answers one request even when
  // storing throws.
  std::optional<int> m = takeMapFileRequest();
  if (!m) {
    printLine("map file reply with no request outstanding: dropped");
    return std::nullopt;
  }
  storeMapFile(*m, in);
  return m;
}

// --- Map entry ---

void TileMap::selectTileSet() {
  auto& s = st();
  // Cleared first, so a tile set out of range or failing to load does not leave the previous map's
  // strip in use.
  s.currentTileStrip.reset();
  if (s.tileID < 0 || s.tileID >= tileset::kTileSets)
    throw GameError("tile set " + std::to_string(s.tileID) + " outside 0 to 4");
  size_t t = static_cast<size_t>(s.tileID);
  // Tile sets load when a map first needs one (pictures given by a test count as loaded).
  if (!s.tileSetLoaded[t] && !s.tileStrips[t]) loadTileSet(t);
  s.currentTileStrip = s.tileStrips[t];
  s.currentMiniStrip = s.miniStrips[t];
  s.imgTileMap = s.arrayImgBg[t];
}

void TileMap::loadMapGrid() {
  auto& s = st();
  std::shared_ptr<const Bytes> file = mapFile(s.mapID);
  if (!hasUsableMapFile(s.mapID))
    throw GameError("no usable map file for map " + std::to_string(s.mapID));
  int w = static_cast<uint8_t>((*file)[0]);
  int h = static_cast<uint8_t>((*file)[1]);
  // A 40 by 25 map needs 1,000 cells after the two size bytes; a file of 902 bytes supplies 900
  // and the last 100 stay 0.
  size_t cells = static_cast<size_t>(w) * static_cast<size_t>(h);
  size_t have = file->size() - 2;
  if (have < cells)
    printLine("map " + std::to_string(s.mapID) + ": grid cut short at " + std::to_string(have) +
              " of " + std::to_string(cells) + " cells, padded with empty cells");
  auto maps = std::make_shared<std::vector<uint16_t>>(cells, 0);
  for (size_t i = 0; i < cells && i < have; ++i) (*maps)[i] = static_cast<uint8_t>((*file)[2 + i]);
  // The state changes only from here on, so an unusable file leaves the previous size and grid in
  // place together.
  s.tmw = w;
  s.tmh = h;
  s.maps = std::move(maps);
  // All flags are zero until buildFlags replaces them, so a cell query in between finds no flags
  // of the previous map.
  s.types = std::make_shared<std::vector<int32_t>>(cells, 0);
}

// --- Flag build ---

void TileMap::buildFlags(int T) {
  auto& s = st();
  s.pxh = s.size * s.tmh;
  s.pxw = s.size * s.tmw;
  std::shared_ptr<const std::vector<uint16_t>> maps = s.maps;
  if (!maps) throw GameError("flag build without a map grid");
  int cells = s.tmw * s.tmh;
  if (static_cast<int>(maps->size()) < cells) throw GameError("map grid smaller than its size");
  // Built apart from the flags in use and put in place at the end. They start from zero, so
  // presses marked by setPressed do not carry over.
  auto types = std::make_shared<std::vector<int32_t>>(maps->size(), 0);
  // A standable cell's key is its index in decimal digits; other keys match no cell.
  for (const auto& [key, value] : s.locationStand.snapshot()) {
    int i = -1;
    // Parsing alone would accept "12x" as 12 and "007" as 7; the test of the end refuses the first
    // and the comparison with the number's own text the second.
    auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), i);
    if (ec == std::errc() && end == key.data() + key.size() && i >= 0 && i < cells &&
        std::to_string(i) == key)
      (*types)[static_cast<size_t>(i)] |= tileset::kGround;
  }
  const bool water = tileset::waterRule(T);
  for (int i = 0; i < cells; ++i) {
    int32_t& cell = (*types)[static_cast<size_t>(i)];
    int tile = (*maps)[static_cast<size_t>(i)];
    int32_t bits = tileset::bitsOf(T, tile);
    cell |= bits;
    // Rows are handled from the top, so the cell above is already final and the mark runs down a
    // column of water: with 40 cells to a row, cell 85 takes it from 45 and 125 then from 85. The
    // first row has nothing above it.
    if (water && (bits & tileset::kWater) && i >= s.tmw &&
        ((*types)[static_cast<size_t>(i - s.tmw)] & tileset::kWaterTop))
      cell |= tileset::kWaterTop;
    int solid = tileset::solidOf(T, tile);
    // The last solid tile in grid order wins; a map without one keeps the earlier value.
    if (solid >= 0) s.defaultSolidTile = solid;
  }
  s.types = std::move(types);
}

void TileMap::buildMap(int T) {
  Slot& slot = Slot::current();
  // Carries the closed session out past guard, which keeps exceptions to itself; the caller then
  // still gets a GameError.
  bool closed = false;
  guard("TileMap.buildMap", [&] {
    try {
      buildFlags(T);
      auto& s = st();
      int zoom = mGraphics::zoomLevel();
      int w = s.sizeMiniMap * s.tmw * zoom;
      int h = s.sizeMiniMap * s.tmh * zoom;
      s.imgMiniMap = Image::_createImage(w, h);
      // The blank picture of the map's size first, then the one composed on the window thread.
      auto picture = std::make_shared<std::shared_ptr<Image>>();
      Session_ME& session = Session_ME::gI();
      // Read before the task is posted, so a close at any moment after this ends the otherwise
      // unlimited wait.
      const uint64_t closes = session.closeCount.load();
      // The task shares ownership of the picture holder, so the holder stays valid even if the
      // task outlasts an abandoned wait.
      slot.postAndWait([picture] { guard("TileMap.draw", [&] { *picture = draw(); }); },
                       Clock::kForever, [&] { return session.closeCount.load() != closes; });
      s.imgMiniMap = *picture;
    } catch (const SlotWaitAbandoned&) {
      closed = true;  // the connection is gone: the entry ends, the slot goes on
    } catch (...) {
      // Any failure other than a closed session also clears bRun, if the canvas state exists,
      // before guard gets the exception.
      if (auto* c = slot.stateIfMade<GameCanvasState>()) c->bRun = false;
      throw;
    }
  });
  if (closed) throw GameError("map build abandoned: the session closed");
}

// --- Cell queries ---

int TileMap::cellIndex(int x, int y) {
  return st().cellAt(x, y);
}

bool TileMap::cellHasFlags(int x, int y, int mask) {
  const auto& s = st();
  const std::vector<int32_t>* types = s.types.get();
  int i = cellIndex(x, y);
  if (!types || i < 0 || i >= static_cast<int>(types->size())) return false;
  // All bits of the mask must be set: mask 6 on a cell with flags 2 gives false.
  return ((*types)[static_cast<size_t>(i)] & mask) == mask;
}

void TileMap::setPressed(int x, int y) {
  auto& s = st();
  int i = cellIndex(x, y);
  if (s.types && i >= 0 && i < static_cast<int>(s.types->size()))
    (*s.types)[static_cast<size_t>(i)] |= tileset::kPressed;
}

void TileMap::clearPressed(int x, int y) {
  auto& s = st();
  int i = cellIndex(x, y);
  if (s.types && i >= 0 && i < static_cast<int>(s.types->size()))
    (*s.types)[static_cast<size_t>(i)] &= ~tileset::kPressed;
}

int TileMap::groundTopNear(int x, int y) {
  const auto& s = st();
  int y0 = (y / s.size) * s.size;
  if (cellHasFlags(x, y0, tileset::kGround)) return y0;
  // Searches from the top down, two cells above to four below. With cells of 24 and y 100, y0 is
  // 96 and the search runs from 48 to 192; ground at both 72 and 120 gives 72.
  for (int k = -2; k <= 4; ++k) {
    int c = y0 + k * s.size;
    if (c >= 1 && c < s.pxh && cellHasFlags(x, c, tileset::kGround)) return c;
  }
  return y0;
}

namespace {
bool solidAt(int x, int y) {
  return TileMap::cellHasFlags(x, y, tileset::kGround) ||
         TileMap::cellHasFlags(x, y, tileset::kSolidForPlacing);
}
}  // namespace

int TileMap::clearStandY(int x, int y) {
  const auto& s = st();
  if (!solidAt(x, y - 16)) return y;
  int y0 = (y / s.size) * s.size;
  // Upwards first, returning the bottom edge of the first clear cell. From y0 240, a solid 216 and
  // a clear 192 give 216.
  for (int k = 1; k <= 9; ++k) {
    int c = y0 - 24 * k;
    if (c >= 1 && !solidAt(x, c)) return c + 24;
  }
  // Only when nothing above is clear: up to four cells down, returning the clear cell's own top,
  // such as 264 from 240.
  for (int k = 1; k <= 4; ++k) {
    int c = y0 + 24 * k;
    if (c < s.pxh && !solidAt(x, c)) return c;
  }
  return y0;
}

// --- Level chains ---

bool TileMap::isHang(int mapId) {
  int c, l;
  return findLevel(mapId, c, l);
}

int TileMap::nextLevelMap(int mapId) {
  int c, l;
  if (!findLevel(mapId, c, l)) return -1;
  // Within a chain the next map is one column on: 95 leads to 96, while 97 ends its chain and
  // gives -1.
  int n = chainLength(c);
  if (l + 1 < n) return kChains[c][l + 1];
  // The last chain is a ring going up only, as the game has it.
  return mapId == kLevel90Stage3 ? kLevel90Stage1 : -1;
}

int TileMap::previousLevelMap(int mapId) {
  int c, l;
  // A chain's first map has no previous one, which also keeps the index below from reaching -1.
  if (!findLevel(mapId, c, l) || l == 0) return -1;
  return kChains[c][l - 1];
}

}  // namespace qel
