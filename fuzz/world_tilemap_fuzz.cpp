// The map file reader, the flag build of any tile set with its picture hand-over, and the cell
// queries over what they built: nothing crashes, the grid and the flags always match in size,
// the build never sets the pressed marker, and the queries stay near their point.
//
// Input: tile set (byte), standable cell count (byte) and cells (column, row bytes), query count
// (byte) and queries (x, y, mask: 16-bit each), then the map file (the rest).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/GameCanvas.h"
#include "platform/ByteStream.h"
#include "platform/Log.h"
#include "platform/Slot.h"
#include "world/TileMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qel;
  LogCapture quiet;
  static Slot slot(4);
  static bool once = (Slot::setWindowThread(), true);
  (void)once;
  SlotScope scope(slot);
  auto& s = TileMap::st();
  GameCanvas::st().bRun = true;
  ByteReader in(Bytes(data, data + size));
  struct Query {
    int x, y, mask;
  };
  std::vector<Query> queries;
  int tileSet = 0;
  try {
    tileSet = in.readByte();
    int stand = in.readUnsignedByte();
    s.locationStand.clear();
    for (int i = 0; i < stand; ++i) {
      int col = in.readUnsignedByte(), row = in.readUnsignedByte();
      s.locationStand.put((std::to_string(col + row * (col & 15))), "location");
    }
    int n = in.readUnsignedByte();
    for (int i = 0; i < n; ++i) {
      int x = in.readShort(), y = in.readShort(), mask = in.readShort();
      queries.push_back({x, y, mask});
    }
  } catch (const std::exception&) {
    return 0;
  }
  TileMap::storeMapFile(7, in);
  s.mapID = 7;
  s.tileID = tileSet;
  try {
    TileMap::selectTileSet();
  } catch (const std::exception&) {
  }
  try {
    TileMap::loadMapGrid();
  } catch (const std::exception&) {
    return 0;  // a missing file: the server is asked instead
  }
  if (!s.maps || !s.types || s.maps->size() != s.types->size()) std::abort();
  if (s.maps->size() != static_cast<size_t>(s.tmw) * static_cast<size_t>(s.tmh)) std::abort();
  TileMap::buildMap(tileSet);
  if (!GameCanvas::st().bRun) std::abort();  // a usable grid always builds
  for (int32_t f : *s.types)
    if (f & 0x200) std::abort();
  for (const Query& q : queries) {
    bool inside = TileMap::cellIndex(q.x, q.y) >= 0;
    if (TileMap::cellHasFlags(q.x, q.y, q.mask) && !inside) std::abort();
    TileMap::setPressed(q.x, q.y);
    if (inside != TileMap::cellHasFlags(q.x, q.y, 0x200)) std::abort();
    TileMap::clearPressed(q.x, q.y);
    if (TileMap::cellHasFlags(q.x, q.y, 0x200)) std::abort();
    int y0 = (q.y / 24) * 24;
    int d = TileMap::groundTopNear(q.x, q.y);
    if (d < y0 - 48 || d > y0 + 96) std::abort();
    int e = TileMap::clearStandY(q.x, q.y);
    if (e != q.y && (e < y0 - 216 || e > y0 + 96)) std::abort();
  }
  return 0;
}
