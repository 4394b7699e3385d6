#include "world/Effect.h"

#include "platform/Slot.h"

namespace qel {

EffectState& Effect::st() {
  return Slot::current().state<EffectState>();
}

}  // namespace qel
