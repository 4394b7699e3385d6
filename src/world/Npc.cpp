#include "world/Npc.h"

#include "platform/GameError.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"

namespace qel {

NpcState& Npc::st() {
  return Slot::current().state<NpcState>();
}

Npc::Npc(int index, int status, int x, int y, int templateId) {
  statusMe = status;
  cx = x;
  cy = y;
  template_ = at(st().arrNpcTemplate, templateId);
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
