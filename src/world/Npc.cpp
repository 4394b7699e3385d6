#include "world/Npc.h"

#include "platform/Slot.h"
#include "screen/GameScr.h"

namespace qel {

NpcState& Npc::st() {
  return Slot::current().state<NpcState>();
}

void Npc::npcBE() {
  auto& list = GameScr::st().vNpc;
  for (int i = 0; i < list.size(); ++i) {
    if (auto npc = list.elementAt(i)) {
      npc->effTask.reset();
      npc->indexEffTask = -1;
    }
  }
}

}  // namespace qel
