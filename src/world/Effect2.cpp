#include "world/Effect2.h"

#include "platform/Slot.h"

namespace qel {

Effect2State& Effect2::st() {
  return Slot::current().state<Effect2State>();
}

}  // namespace qel
