#include "world/Effect.h"

#include "platform/GameError.h"
#include "platform/Slot.h"

namespace qel {

EffectState& Effect::st() {
  return Slot::current().state<EffectState>();
}

Effect::Effect(int templateNumber, int timeStart, int lengthMs, int16_t param)
    : template_(at(st().effTemplates, templateNumber)),
      timeStart(timeStart),
      timeLenght(lengthMs / 1000),
      param(param) {}

}  // namespace qel
