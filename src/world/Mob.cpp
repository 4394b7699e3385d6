#include "world/Mob.h"

#include "platform/Slot.h"

namespace qel {

MobState& Mob::st() {
  return Slot::current().state<MobState>();
}

}  // namespace qel
