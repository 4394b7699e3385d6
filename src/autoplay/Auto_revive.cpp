// Death and the clone state: waiting for a party reviver, back to town or up with gold, and
// settling a changed clone state on map 22.
#include <string>

#include "autoplay/Auto.h"
#include "autoplay/AutoThread.h"
#include "autoplay/Code.h"
#include "autoplay/CodePhu.h"
#include "autoplay/LockGame.h"
#include "net/service/Service.h"
#include "platform/Clock.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/NClass.h"
#include "world/Party.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"
#include "world/TileMap.h"

namespace qel {

namespace {

// Handles the own character's death and the settling of its clone. handleHoiSinh works across
// repeated calls, with the waiting state kept in AutoState, and revives with luong or returns to
// town. handleNhanBan goes to the clone map first and acts on the clone only in a later call.
constexpr int64_t kReviverWaitMs = 200;
constexpr int kReviverClass = 6;
constexpr int kCloneMap = 22;
constexpr int kCompanionNpc = 12;
constexpr int64_t kCloneGateMs = 500;
constexpr int64_t kClonePauseMs = 200;

// A living party member of the reviving class on this map (the own character aside).
bool reviverNear() {
  const Char& me = Char::gI();
  auto& party = GameScr::st().vParty;
  for (int i = 0; i < party.size(); ++i) {
    std::shared_ptr<Party> p = party.elementAt(i);
    // Rows without a loaded character are skipped, so a member who is not present never causes a
    // wait.
    if (!p || p->charId == me.charID || !p->c || p->c->cHP < 1) continue;
    if (p->c->nClass && p->c->nClass->classId == kReviverClass) return true;
  }
  return false;
}

}  // namespace

void Auto::handleHoiSinh(bool waitForParty) {
  SlotScope scope;
  Code::noteHook("handleHoiSinh:" + std::to_string(waitForParty ? 1 : 0));
  AutoState& s = st();
  if (waitForParty) {
    // The wait spans several calls: the first one stamps the time, calls within 200 ms return at
    // once, and the next one clears the flag and goes on below without looking for a reviver
    // again.
    if (s.isWaitingRevive) {
      if (Clock::now() - s.lastReviveCheckTime < kReviverWaitMs) return;
      s.isWaitingRevive = false;
    } else if (Char::st().isADanhNhom && reviverNear()) {
      GameScr::showOwnBubble("Chờ hồi sinh!");
      s.lastReviveCheckTime = Clock::now();
      s.isWaitingRevive = true;
      return;
    }
  }
  s.vMob.removeAllElements();
  s.isCheckMP = false;
  s.isReviving = true;
  if (CodePhu::st().isAHSLuong && Char::gI().luong >= 1) {
    Service::gI().wakeUpFromDead();
    s.isReviving = false;
    return;
  }
  // Read before the request, so a map change that arrives before the wait begins is still noticed.
  const uint64_t seq = TileMap::mapChangeSeq();
  Service::gI().returnTownFromDead();
  TileMap::waitMapChange(seq);
  st().isReviving = false;
}

void Auto::handleNhanBan() {
  SlotScope scope;
  Code::noteHook("handleNhanBan");
  // The move uses up this call; the clone is dealt with once a call finds the own character on map
  // 22.
  if (TileMap::st().mapID != kCloneMap) {
    moveToMap(kCloneMap, -2, -1, -1);
    return;
  }
  Char& me = Char::gI();
  if (me.cloneChar) {
    // Armed before the menu request, so that an early answer is not lost; the wait is bounded by
    // 500 ms.
    GateTicket ticket = LockGame::arm(Gate::arrival);
    GameScr::doMenuNpc(kCompanionNpc, 3, 0);
    LockGame::wait(ticket, kCloneGateMs);
    return;
  }
  const int64_t now = Clock::now();
  auto& skills = me.vSkillFight;
  for (int i = 0; i < skills.size(); ++i) {
    std::shared_ptr<Skill> k = skills.elementAt(i);
    std::shared_ptr<SkillTemplate> t = k ? k->template_.lock() : nullptr;
    if (!t) continue;
    const int id = t->id;
    // Only a clone skill that is off cooldown is used, and the loop stops after the first one.
    if (!SkillTemplate::isClone(id) || now - k->lastTimeUseThisSkill < k->coolDown) continue;
    GateTicket ticket = LockGame::arm(Gate::arrival);
    Service& service = Service::gI();
    service.selectSkill(id);
    service.sendUseSkillMyBuff();
    LockGame::wait(ticket, kCloneGateMs);
    break;
  }
  // This pause is taken even if no clone skill was ready.
  autoSleep(kClonePauseMs);
}

}  // namespace qel
