#include "world/EffectAuto.h"

#include <string>

#include "platform/GameError.h"

namespace qel {

void EffectAuto::gameAA(int16_t id, int x, int y, int8_t loop, int, int dir) {
  if (id < 0 || id >= kTemplates)
    throw GameError("auto effect id out of range: " + std::to_string(id));
  auto e = std::make_shared<EffectAuto>();
  e->id = id;
  e->x = x;
  e->y = y;
  e->isInfinite_loop = loop < 0;
  e->loopCount = loop;
  e->dir = dir;
  Effect2::st().vEffect2.addElement(e);
}

}  // namespace qel
