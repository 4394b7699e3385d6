/*
 * Hunts the three stage bosses of the level-90 cave from the first stage map on, and hands control
 * back when all three stages are marked done. Each pass goes through death, travel, stage change,
 * reviving a party member and attacking, in that order, and does one of them. Once on the right
 * map, every path ends with picking up items. The current stage is held in stageTemplateId,
 * bossLevel and mapID, which advanceStage changes together.
 */
#include "autoplay/Auto_HD_9x_Thuong.h"

#include <cstdlib>

#include "autoplay/AutoThread.h"
#include "autoplay/Code.h"
#include "autoplay/FightKit.h"
#include "net/service/Service.h"
#include "platform/Clock.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Mob.h"
#include "world/NClass.h"
#include "world/Party.h"
#include "world/Places.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"
#include "world/TileMap.h"

namespace qel {

namespace cf = fight;

namespace {

// Both limits are measured from lastAttackTime, which attack renews.
constexpr int64_t kKeepFocusMs = 5001;
constexpr int64_t kStageGraceMs = 1001;
constexpr int64_t kSupportPauseMs = 500;
constexpr int64_t kBeforeReviveMs = 500;
constexpr int64_t kAfterReviveMs = 1000;
constexpr int64_t kAfterSkill15Ms = 2000;
constexpr int kHealerClass = 6;
constexpr int kReviveReach = 51;

}  // namespace

Auto_HD_9x_Thuong::Auto_HD_9x_Thuong(std::shared_ptr<Auto> before) {
  auto_ = std::move(before);
  mapID = kLevel90Stage1;
  zoneID = -2;
  isInCave = true;
}

// Unlike the reused cave tasks, each start builds a new object, so the stage marks begin empty.
std::shared_ptr<Auto_HD_9x_Thuong> Auto_HD_9x_Thuong::start() {
  SlotScope scope;
  auto task = std::make_shared<Auto_HD_9x_Thuong>();
  // The base reset; without a selected skill the task only picks up and moves on.
  task->buildBase(-2);
  AutoState& s = st();
  s.isHuman = Char::gI().isHuman;
  s.isCheckMP = false;
  CodeState& code = Code::st();
  code.indexCVT = -1;
  code.currentZoneIndex = 0;
  // The home is written after buildBase, so it does not depend on what the base reset left there.
  task->mapID = kLevel90Stage1;
  task->cx = task->cy = 0;
  task->isInCave = true;
  Code::handOver(task, nullptr);
  return task;
}

// Stays on a living boss for up to 5 seconds after the last attack, so the target does not jump
// between bosses. That focus may belong to another stage, so update compares template and level
// again.
std::shared_ptr<Mob> Auto_HD_9x_Thuong::chooseTarget() {
  // The kept focus only while it lives.
  const std::shared_ptr<Mob> focus = Char::gI().mobFocus;
  if (focus && cf::live(*focus) && focus->isBoss && Clock::now() - lastAttackTime < kKeepFocusMs)
    return focus;
  return cf::firstMob([this](const Mob& m) {
    return cf::live(m) && m.templateId == stageTemplateId && m.levelBoss == bossLevel;
  });
}

void Auto_HD_9x_Thuong::update() {
  SlotScope scope;
  if (isMyCharDead()) {
    handleHoiSinh(true);
    return;
  }
  if (TileMap::st().mapID != mapID) {
    moveToMap(mapID, zoneID, cx, cy);
    return;
  }
  if (hasHealingEffect()) return pickUpAndReturn();
  const std::shared_ptr<Mob> target = chooseTarget();
  // A stage change needs all three: no target, a quiet second, and nothing left to pick up.
  if (!target && Clock::now() - lastAttackTime >= kStageGraceMs && !canPickUpItemInRange()) {
    stageStep();
    return pickUpAndReturn();
  }
  // Comes before the test for a selected skill, so members are revived even when none is selected.
  if (reviveMember()) return pickUpAndReturn();
  if (!st().skill || !target || !target->isBoss || target->templateId != stageTemplateId ||
      target->levelBoss != bossLevel)
    return pickUpAndReturn();
  attack(target);
  pickUpAndReturn();
}

// Returns true only when a revive was sent, which uses up the pass. It needs the group switch, a
// living character of class kHealerClass and a cooled revive skill; the first dead member in party
// order is taken.
bool Auto_HD_9x_Thuong::reviveMember() {
  Char& me = Char::gI();
  const GameScrState& scr = GameScr::st();
  if (!Char::st().isADanhNhom || scr.vParty.size() < 1 || !me.nClass ||
      me.nClass->classId != kHealerClass || me.cHP < 1)
    return false;
  std::shared_ptr<Skill> revive;
  for (int i = 0; i < me.vSkill.size() && !revive; ++i) {
    const std::shared_ptr<Skill> s = elementOrNull(me.vSkill, i);
    const std::shared_ptr<SkillTemplate> t = Skill::templateOf(s);
    if (t && t->type == SkillTemplate::kRevive) revive = s;
  }
  if (!revive || !cf::cooled(*revive)) return false;
  std::shared_ptr<Party> dead;
  for (int i = 0; i < scr.vParty.size() && !dead; ++i) {
    const std::shared_ptr<Party> row = elementOrNull(scr.vParty, i);
    // A row without a character object is skipped, since there is no position to go to.
    if (row && row->charId != me.charID && row->c && row->c->cHP < 1) dead = row;
  }
  if (!dead) return false;
  const std::shared_ptr<Char> member = dead->c;
  // An offset of 50 on both axes is near enough; 51 on either one teleports to the member.
  if (std::abs(me.cx - member->cx) >= kReviveReach || std::abs(me.cy - member->cy) >= kReviveReach)
    Char::teleportTo(member->cx, member->cy);
  // The shared pointers taken above keep the row and the member alive through the pauses.
  autoSleep(kBeforeReviveMs);
  Service::gI().buffLive(dead->charId);
  cf::markUsed(*revive);
  // The animation follows the revive whatever the freeze switch says.
  cf::startOwnAnimation(*revive);
  autoSleep(kAfterReviveMs);
  return true;
}

void Auto_HD_9x_Thuong::attack(const std::shared_ptr<Mob>& target) {
  std::shared_ptr<Skill> s = st().skill;
  if (!cf::cooled(*s)) {
    std::shared_ptr<Skill> pick;
    // Asked only while the selected skill is cooling; when nothing is picked, the cooling skill
    // stays chosen and is not sent.
    if (Char::st().isABuff) pick = cf::supportPick(Char::gI(), target, cf::BuffRules::normal);
    if (pick) {
      autoSleep(kSupportPauseMs);
      s = pick;
    }
  }
  Skill& skill = *s;
  const int type = cf::typeOf(skill);
  const int id = cf::templateIdOf(skill);
  if (SkillTemplate::isAttack(type) && cf::outOfReach(Char::gI(), skill, *target)) focusMob(target);
  // A skill still cooling is not sent; the stage logic still counts the attack.
  if (cf::cooled(skill)) {
    Service& service = Service::gI();
    service.selectSkill(id);
    if (type == SkillTemplate::kSelfBuff) {
      service.sendUseSkillMyBuff();
    } else {
      AutoState& a = st();
      // The target lists are slot state shared between attacks, so characters left from an earlier
      // one are removed before sending.
      a.charTargets.removeAllElements();
      cf::gatherTargets(a.mobTargets, target, skill.maxFight, cf::standing);
      service.sendPlayerAttack(a.mobTargets, a.charTargets, Service::kMobTarget);
    }
    cf::markUsed(skill);
    cf::animate(skill);
  }
  lastAttackTime = Clock::now();
  // Depends on the skill id alone, so the pause follows even when the skill was still cooling.
  if (id == 15) autoSleep(kAfterSkill15Ms);
}

void Auto_HD_9x_Thuong::stageStep() {
  if (!cf::anyLive()) {
    stageDone[static_cast<size_t>(stageTemplateId - 198)] = true;
    if (stageDone[0] && stageDone[1] && stageDone[2]) {
      // Returns right after handing back, so the finished task does not move on to another stage.
      Code::handBack(*this, true);
      return;
    }
  }
  cf::advanceStage(stageTemplateId, mapID, bossLevel);
}

}  // namespace qel
