// The pieces of the in-game screen that map travel uses.
#include <cstdlib>

#include "autoplay/Auto.h"
#include "net/service/Service.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Npc.h"
#include "world/TileMap.h"

namespace qel {

std::shared_ptr<Npc> GameScr::npcNear(int npcTemplateId) {
  const Char& me = Char::gI();
  std::shared_ptr<Npc> best;
  int64_t bestDist = 0;
  auto& list = st().vNpc;
  for (int i = 0; i < list.size(); ++i) {
    std::shared_ptr<Npc> n = list.elementAt(i);
    if (!n || !n->template_ || n->template_->npcTemplateId != npcTemplateId) continue;
    int64_t dx = n->cx - me.cx, dy = n->cy - me.cy;
    int64_t d = dx * dx + dy * dy;
    if (!best || d < bestDist) {
      best = n;
      bestDist = d;
    }
  }
  return best;
}

void GameScr::doMenuNpc(int npcTemplateId, int menuIndex, int optionIndex) {
  std::shared_ptr<Npc> npc = npcNear(npcTemplateId);
  if (!npc) return;
  Char::teleportTo(npc->cx, npc->cy);
  Char::gI().npcFocus = npc;
  Service::gI().menu(0, npcTemplateId, menuIndex, optionIndex);
}

}  // namespace qel
