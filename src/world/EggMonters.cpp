/*
 * Moves eggs from falling through hatching to waking their owner. updateAll() runs update() over
 * the slot's egg list; an egg advances only while isInView() holds, and it tests the map's cells
 * to find where to land. All eggs of a slot share one owner cell, which may be empty.
 */
#include "world/EggMonters.h"

#include "platform/Slot.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "world/Mob.h"
#include "world/TileMap.h"
#include "world/TileSetTables.h"

namespace qel {

EggMontersState& EggMonters::st() {
  return Slot::current().state<EggMontersState>();
}

Mob* EggMonters::ownerEgg() {
  const auto& cell = st().ownerEgg;
  return cell ? *cell : nullptr;
}

bool EggMonters::isInView() const {
  const auto& s = GameScr::st();
  // The lower edge reaches 30 pixels past the screen height.
  if (x < s.cmx || x > s.cmx + s.gW || y < s.cmy || y > s.cmy + s.gH + 30) return false;
  const Mob* owner = ownerEgg();
  return !owner || owner->status != 8;
}

namespace {

// The ground flag of the cell under (x, y), by the fixed 24-pixel tile (the map's size field is
// 0 before its first map); false outside the map.
bool onGround(int x, int y) {
  const auto& map = TileMap::st();
  const std::vector<int32_t>* types = map.types.get();
  // Negative values are refused before the division, which rounds towards zero and would put -5 in
  // cell 0.
  if (!types || x < 0 || y < 0) return false;
  const int col = x / 24, row = y / 24;
  if (col >= map.tmw || row >= map.tmh) return false;
  // Cells are stored row by row: (50, 30) is column 2, row 1, which on a map 10 wide is index 12.
  const auto k = static_cast<size_t>(row) * static_cast<size_t>(map.tmw) + static_cast<size_t>(col);
  return k < types->size() && ((*types)[k] & tileset::kGround) != 0;
}

}  // namespace

bool EggMonters::update() {
  if (isInView()) {
    if (status == 0) {
      // The speed grows by one per update, so the egg falls 1, 2, then 3 pixels.
      ++vy;
      y += vy;
      // Wrapping at 4 keeps a falling egg from reaching frame 6, the end mark, before it has
      // landed.
      if (++frame == 4) frame = 0;
      if (onGround(x, y)) {
        status = 1;
        vy = 0;
      }
    } else if (status == 1 && frame < 6) {
      ++frame;
    }
  }
  if (frame != 6) return false;
  if (Mob* owner = ownerEgg()) owner->status = 5;
  return true;
}

void EggMonters::updateAll() {
  walkOnce(Mob::st().vEggMonter, [](const std::shared_ptr<EggMonters>& e) { return e->update(); });
}

void EggMonters::paint(mGraphics& g) const {
  g.drawRegion(GameScr::st().imgEggMonters, 0, 32 * frame, 32, 32, 0, x, y,
               Graphics::kBottomCentre);
}

}  // namespace qel
