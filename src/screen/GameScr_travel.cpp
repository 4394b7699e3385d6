// The pieces of the in-game screen that map travel and the auto-play layer use: the nearest
// non-player character of a template, going to it and its menu, and the zone change.
#include <cstdlib>

#include "autoplay/Auto.h"
#include "autoplay/AutoRunner.h"
#include "autoplay/Auto_DoiKhu.h"
#include "net/service/Service.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Mob.h"
#include "world/Npc.h"
#include "world/TileMap.h"

namespace qel {

namespace {

constexpr int kNearNpc = 20;  // pixels on each axis

bool ofTemplate(const std::shared_ptr<Npc>& n, int npcTemplateId) {
  return n && n->template_ && n->template_->npcTemplateId == npcTemplateId;
}

}  // namespace

std::shared_ptr<Npc> GameScr::npcNear(int npcTemplateId) {
  const Char& me = Char::gI();
  std::shared_ptr<Npc> best;
  int bestDist = 0;
  auto& list = st().vNpc;
  // One locked read at a time: a list that shrinks meanwhile ends the walk.
  for (int i = 0; i < list.size(); ++i) {
    std::shared_ptr<Npc> n = list.elementAt(i);
    if (!ofTemplate(n, npcTemplateId)) continue;
    // The rounded distance decides: equal ones keep the earlier NPC.
    const int d = Mob::distance(n->cx, n->cy, me.cx, me.cy);
    if (!best || d < bestDist) {
      best = n;
      bestDist = d;
    }
  }
  return best;
}

bool GameScr::isNearNpc(int npcTemplateId) {
  const Char& me = Char::gI();
  auto& list = st().vNpc;
  for (int i = 0; i < list.size(); ++i) {
    std::shared_ptr<Npc> n = list.elementAt(i);
    if (!ofTemplate(n, npcTemplateId)) continue;
    if (std::abs(static_cast<int64_t>(n->cx) - me.cx) <= kNearNpc &&
        std::abs(static_cast<int64_t>(n->cy) - me.cy) <= kNearNpc) {
      return true;
    }
  }
  return false;
}

void GameScr::moveToNPC(int npcTemplateId) {
  std::shared_ptr<Npc> npc = npcNear(npcTemplateId);
  if (!npc) return;
  Char::teleportTo(npc->cx, npc->cy);
  Char::gI().npcFocus = npc;
}

void GameScr::doMenuNpc(int npcTemplateId, int menuIndex, int optionIndex) {
  std::shared_ptr<Npc> npc = npcNear(npcTemplateId);
  if (!npc) return;
  Char::teleportTo(npc->cx, npc->cy);
  Char::gI().npcFocus = npc;
  Service::gI().menu(0, npcTemplateId, menuIndex, optionIndex);
}

void GameScr::changeZone(int zone) {
  startAutoRunner("zone change", [zone] { Auto_DoiKhu(zone).run(); });
}

}  // namespace qel
