#include "world/TileMap.h"

#include "host/GameCanvas.h"
#include "net/Session_ME.h"
#include "platform/ByteStream.h"
#include "platform/GameError.h"
#include "platform/Log.h"
#include "render/Display.h"
#include "render/Image.h"
#include "render/Resources.h"

namespace qel {

TileMapState::TileMapState() : fieldCD(Slot::current()) {
  fieldCE.resize(TileMap::kMapFiles);
  // The map files the client carries, if any; a map without one is asked of the server.
  for (int i = 0; i < TileMap::kMapFiles; ++i) {
    std::optional<Bytes> file = readResource("map/" + std::to_string(i));
    if (file) fieldCE[static_cast<size_t>(i)] = std::make_shared<const Bytes>(std::move(*file));
  }
}

TileMapState& TileMap::st() {
  return Slot::current().state<TileMapState>();
}

void TileMap::fieldAA(int mapId, ByteReader& in) {
  if (mapId < 0) return;
  auto& s = st();
  if (static_cast<int>(s.fieldCE.size()) <= mapId)
    s.fieldCE.resize(static_cast<size_t>(mapId) + 10);
  s.fieldCE[static_cast<size_t>(mapId)] =
      std::make_shared<const Bytes>(in.readBytes(static_cast<int64_t>(in.available())));
}

void TileMap::gameAE() {
  auto& s = st();
  std::shared_ptr<const Bytes> file;
  if (s.mapID >= 0 && s.mapID < static_cast<int>(s.fieldCE.size()))
    file = s.fieldCE[static_cast<size_t>(s.mapID)];
  // A file without its two size bytes is no map file.
  if (!file || file->size() < 2) throw GameError("no map file for map " + std::to_string(s.mapID));
  const Bytes& b = *file;
  int w = static_cast<uint8_t>(b[0]);
  int h = static_cast<uint8_t>(b[1]);
  size_t cells = static_cast<size_t>(w) * static_cast<size_t>(h);
  size_t given = b.size() - 2;
  auto maps = std::make_shared<std::vector<uint16_t>>(std::max(given, cells), 0);
  size_t n = std::min(given, cells);
  for (size_t i = 0; i < n; ++i) (*maps)[i] = static_cast<uint8_t>(b[i + 2]);
  if (given < cells)
    printErrLine("map " + std::to_string(s.mapID) + ": file holds " + std::to_string(given) +
                 " of " + std::to_string(cells) + " cells; the rest are empty");
  s.tmw = w;
  s.tmh = h;
  s.types = std::make_shared<std::vector<int32_t>>(maps->size(), 0);
  s.maps = std::move(maps);
}

void TileMap::gameAF() {
  auto& s = st();
  if (s.tileID < 0 || s.tileID >= kTileSets)
    throw GameError("tile set " + std::to_string(s.tileID) + " outside 0 to 4");
}

void TileMap::gameAA(int tileSet) {
  auto& s = st();
  s.pxh = s.size * s.tmh;
  s.pxw = s.size * s.tmw;
  auto types = std::make_shared<std::vector<int32_t>>(s.types ? *s.types : std::vector<int32_t>());
  size_t cells = std::min(types->size(), static_cast<size_t>(s.tmw) * static_cast<size_t>(s.tmh));
  for (size_t i = 0; i < cells; ++i)
    if (s.locationStand.containsKey(std::to_string(i))) (*types)[i] |= 0x2;
  s.types = std::move(types);

  // The mini-map picture is made on the window thread.
  const int w = s.sizeMiniMap * s.tmw * Display::zoomLevel();
  const int h = s.sizeMiniMap * s.tmh * Display::zoomLevel();
  Slot& slot = Slot::current();
  Session_ME& session = Session_ME::gI();
  const uint64_t closes = session.closeCount.load();
  auto picture = std::make_shared<std::shared_ptr<Image>>();
  bool closed = false;
  bool built = guard("TileMap.gameAA", [&] {
    try {
      slot.postAndWait([picture, w, h] { *picture = Image::_createImage(w, h); }, Clock::kForever,
                       [&] { return session.closeCount.load() != closes; });
    } catch (const SlotWaitAbandoned&) {
      closed = true;
    }
  });
  if (closed) throw GameError("map build abandoned: the session closed");
  if (!built) {
    GameCanvas::st().bRun = false;  // the slot is halted
    return;
  }
  s.imgMiniMap = *picture;
}

bool TileMap::isHang(int mapId) {
  return (mapId >= 91 && mapId <= 97) || (mapId >= 105 && mapId <= 109) ||
         (mapId >= 114 && mapId <= 116) || (mapId >= 125 && mapId <= 128) ||
         (mapId >= 157 && mapId <= 159);
}

namespace {
// The level chains, each entered at its first map.
constexpr int kChains[][5] = {{91, 92, 93, 0, 0},        {94, 95, 96, 97, 0},
                              {105, 106, 107, 108, 109}, {114, 115, 116, 0, 0},
                              {125, 126, 127, 128, 0},   {157, 158, 159, 0, 0}};
}  // namespace

int TileMap::fieldAH(int mapId) {
  if (mapId == 159) return 157;  // the last chain is a ring going up
  for (const auto& chain : kChains)
    for (int i = 0; i + 1 < 5 && chain[i + 1] != 0; ++i)
      if (chain[i] == mapId) return chain[i + 1];
  return -1;
}

int TileMap::fieldAI(int mapId) {
  for (const auto& chain : kChains)
    for (int i = 1; i < 5 && chain[i] != 0; ++i)
      if (chain[i] == mapId) return chain[i - 1];
  return -1;
}

void TileMap::fieldAG() {
  auto& s = st();
  s.fieldBF = false;
  s.fieldCD.notifyAll();
}

bool TileMap::fieldAF(uint64_t since) {
  SlotScope scope;
  auto& s = st();
  if (s.fieldCD.generation() != since) return true;  // the map changed before the wait
  s.fieldBF = true;
  return s.fieldCD.waitPast(since, kMapChangeWaitMs);
}

bool TileMap::fieldAF() {
  SlotScope scope;
  return fieldAF(st().fieldCD.generation());
}

}  // namespace qel
