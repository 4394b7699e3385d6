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

bool EggMonters::gameAA() const {
  const auto& s = GameScr::st();
  if (x < s.cmx || x > s.cmx + s.gW || y < s.cmy || y > s.cmy + s.gH + 30) return false;
  const Mob* owner = ownerEgg();
  return !owner || owner->status != 8;
}

void EggMonters::update() {
  if (!gameAA()) return;
  if (status == 0) {
    ++vy;
    y += vy;
    if (++frame == 4) frame = 0;
    // The cell under the egg, bounded by column and row.
    if (TileMap::st().size != 0 && TileMap::gameAA(x, y, tileset::kGround)) {
      status = 1;
      vy = 0;
    }
  } else if (status == 1) {
    ++frame;
  }
  if (frame != 6) return;
  if (Mob* owner = ownerEgg()) owner->status = 5;
  Mob::st().vEggMonter.removeElement(
      std::shared_ptr<EggMonters>(std::shared_ptr<EggMonters>(), this));
}

void EggMonters::updateAll() {
  auto& list = Mob::st().vEggMonter;
  for (int i = 0; i < list.size(); ++i)
    if (auto e = elementOrNull(list, i)) e->update();
}

void EggMonters::paint(mGraphics& g) const {
  g.drawRegion(GameScr::st().imgEggMonters, 0, 32 * frame, 32, 32, 0, x, y, 33);
}

}  // namespace qel
