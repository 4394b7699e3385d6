#include "world/Npc.h"

#include "platform/Slot.h"

namespace qel {

NpcState& Npc::st() {
  return Slot::current().state<NpcState>();
}

}  // namespace qel
