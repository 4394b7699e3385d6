#pragma once
// Helpers shared by the files of the character's per-frame update.
#include <cstdint>
#include <memory>

#include "host/GameCanvas.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/ServerEffect.h"
#include "world/TileMap.h"
#include "world/TileSetTables.h"

namespace qel::motion {

// Whether the cell under (x, y) carries every bit of mask; a pixel outside the map answers
// `outside` (each probe of the movement states has its own rule). The one cell lookup is
// TileMapState::cellAt.
inline bool cellHas(const TileMapState& map, int x, int y, int mask, bool outside) {
  const int i = map.cellAt(x, y);
  const auto* types = map.types.get();
  if (i < 0 || !types || i >= static_cast<int>(types->size())) return outside;
  return ((*types)[static_cast<size_t>(i)] & mask) == mask;
}
inline bool cellHas(int x, int y, int mask, bool outside) {
  return cellHas(TileMap::st(), x, y, mask, outside);
}

inline int cellSize() {
  return TileMap::st().size;
}

// A dust puff on the canvas, when the slot has one.
inline void dust(int dir, int x, int y) {
  if (auto c = GameCanvas::st().instance) c->startDust(dir, x, y);
}

// A point effect of the effect table; nothing when the table lacks it.
inline void pointEffect(int id, int x, int y, int loops, int dir = 1) {
  if (GameScr::efsAt(id)) ServerEffect::playAt(id, x, y, static_cast<int16_t>(loops), dir);
}

// The distance between a and b, computed without overflow.
inline int64_t gap(int a, int b) {
  const int64_t d = static_cast<int64_t>(a) - b;
  return d < 0 ? -d : d;
}

// Whether the slot's teleport runner is sending the own character's reports (the update's own
// reports wait meanwhile).
bool teleportInFlight();

}  // namespace qel::motion

namespace qel {

inline TileMapState& Char::FrameStates::map() const {
  if (!map_) map_ = &TileMap::st();
  return *map_;
}

}  // namespace qel
