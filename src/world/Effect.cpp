/*
 * Builds a status effect from the slot's template table; the length is cut to whole seconds, so
 * 1500 ms becomes 1 and 999 ms becomes 0.
 */
#include "world/Effect.h"

#include "platform/GameError.h"
#include "platform/Slot.h"
#include "world/EffectTemplate.h"

namespace qel {

EffectState& Effect::st() {
  return Slot::current().state<EffectState>();
}

Effect::Effect(int id, int32_t timeStart, int32_t lengthMs, int16_t param)
    : template_(at(st().effTemplates, id)),
      timeStart(timeStart),
      timeLenght(lengthMs / 1000),
      param(param) {
  need(template_, "empty effect template");
}

}  // namespace qel
