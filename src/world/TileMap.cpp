#include "world/TileMap.h"

#include "platform/Slot.h"

namespace qel {

TileMapState& TileMap::st() {
  return Slot::current().state<TileMapState>();
}

int TileMap::cellIndex(int x, int y) {
  const auto& s = st();
  if (x < 0 || y < 0 || !s.types) return -1;
  const int col = x / s.size, row = y / s.size;
  if (col >= s.tmw || row >= s.tmh) return -1;
  const int64_t i = static_cast<int64_t>(row) * s.tmw + col;
  return i < static_cast<int64_t>(s.types->size()) ? static_cast<int>(i) : -1;
}

bool TileMap::gameAA(int x, int y, int mask) {
  const int i = cellIndex(x, y);
  return i >= 0 && ((*st().types)[static_cast<size_t>(i)] & mask) == mask;
}

void TileMap::gameAB(int x, int y) {
  const int i = cellIndex(x, y);
  if (i >= 0) (*st().types)[static_cast<size_t>(i)] |= kPressed;
}

void TileMap::gameAC(int x, int y) {
  const int i = cellIndex(x, y);
  if (i >= 0) (*st().types)[static_cast<size_t>(i)] &= ~kPressed;
}

namespace {
bool solidAt(int x, int y) {
  return TileMap::gameAA(x, y, TileMap::kGround) || TileMap::gameAA(x, y, TileMap::kSolidForPlacing);
}
}  // namespace

int TileMap::fieldAE(int x, int y) {
  const auto& s = st();
  if (!solidAt(x, y - 16)) return y;
  const int t = (y / s.size) * s.size;
  for (int k = 1; k <= 9 && t - 24 * k >= 1; ++k)
    if (!solidAt(x, t - 24 * k)) return t - 24 * k + 24;
  for (int k = 1; k <= 4 && t + 24 * k < s.pxh; ++k)
    if (!solidAt(x, t + 24 * k)) return t + 24 * k;
  return t;
}

}  // namespace qel
