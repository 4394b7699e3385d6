/*
 * Runs a party through the level-90 cave, choosing its work from the accumulation count. Outside a
 * cave it gathers the party and then makes the first stage map its home. Inside, counts below 100
 * lead to ordinary monsters and higher ones to the stage bosses, and both phases share chooseSkill
 * and cast. The per-map kill lists keep the monster phase away from spawn points already used,
 * while stageTemplateId, bossLevel and mapID move together through advanceStage. Items are picked
 * up after either phase.
 */
#include "autoplay/Auto_HD_9x.h"

#include "autoplay/AutoThread.h"
#include "autoplay/Code.h"
#include "autoplay/FightKit.h"
#include "autoplay/forms/FormHD.h"
#include "net/service/Service.h"
#include "platform/Clock.h"
#include "platform/GameError.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Mob.h"
#include "world/Party.h"
#include "world/Places.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"
#include "world/TileMap.h"

namespace qel {

namespace cf = fight;

namespace {

constexpr int64_t kLeavePauseMs = 100;
constexpr int64_t kSupportPauseMs = 500;
// The limits are compared with the time since the last attack: a focus is kept for up to 5
// seconds, and a stage counts as empty only after 1 second without one.
constexpr int64_t kKeepFocusMs = 5001;
constexpr int64_t kStageGraceMs = 1001;

// Keeps the three stage bosses out of the monster phase even when isBoss is not set on them.
bool stageBoss(int templateId) {
  return templateId == 199 || templateId == 200 || templateId == 198;
}

// The count a map of the cave needs before the task moves on.
int thresholdOf(int map) {
  // On the first stage map a count of 34 stays and 35 moves on; the second needs 71 and the third
  // 100.
  switch (map) {
    case kLevel90Stage1: return 35;
    case kLevel90Stage2: return 71;
    case kLevel90Stage3: return 100;
    default: return 0;
  }
}

int count() {
  return Char::st().pointPB;
}

}  // namespace

MyVector<std::shared_ptr<Mob>>& Auto_HD_9x::mobsOf(int mapId) {
  return at(killedByMap_, mapId);
}

void Auto_HD_9x::armTask() {
  SlotScope scope;
  resetAuto();
  const TileMapState& map = TileMap::st();
  // Started inside a cave, the task takes the present map as home and skips the gathering.
  if (TileMap::isHang(map.mapID)) {
    mapID = map.mapID;
    isInCave = true;
  } else {
    const FormHDState& form = FormHD::st();
    mapID = form.mapNhom;
    zoneID = form.khuNhom;
  }
  stageTemplateId = 199;
  bossLevel = 0;
  stageDone = {};
  // The same object is armed again for later runs, so old kills would otherwise block their spawn
  // points.
  for (auto& list : killedByMap_) list.removeAllElements();
}

void Auto_HD_9x::start() {
  SlotScope scope;
  std::shared_ptr<Auto_HD_9x>& task = Code::st().auto_hd_9x;
  if (!task) task = std::make_shared<Auto_HD_9x>();
  Code::armAndHandOver(task, [&] { task->armTask(); });
}

// Compares spawn coordinates, not objects, so a monster that reappears at the same point still
// counts as killed. A map id outside the table gives false instead of the error mobsOf raises.
bool Auto_HD_9x::wasKilledHere(const Mob& m) {
  const int map = TileMap::st().mapID;
  if (map < 0 || map >= kMaps) return false;
  const auto& list = killedByMap_[static_cast<size_t>(map)];
  for (int i = 0; i < list.size(); ++i) {
    const std::shared_ptr<Mob> k = elementOrNull(list, i);
    if (k && k->xFirst == m.xFirst && k->yFirst == m.yFirst) return true;
  }
  return false;
}

// Each party row other than the own one must match a character on the map by name. Empty rows are
// skipped, and the first missing member settles the answer.
bool Auto_HD_9x::isPartyGathered() {
  SlotScope scope;
  const GameScrState& scr = GameScr::st();
  if (scr.vParty.size() < 2) return true;
  const std::string& own = Char::gI().cName;
  for (int i = 0; i < scr.vParty.size(); ++i) {
    const std::shared_ptr<Party> row = elementOrNull(scr.vParty, i);
    if (!row || row->name == own) continue;
    bool seen = false;
    for (int j = 0; j < scr.vCharInMap.size() && !seen; ++j) {
      const std::shared_ptr<Char> c = elementOrNull(scr.vCharInMap, j);
      seen = c && c->cName == row->name;
    }
    if (!seen) return false;
  }
  return true;
}

// Counts below 35 and above 100 have no map and give 0.
int Auto_HD_9x::stageMapForCount() {
  const int n = count();
  if (n >= 35 && n <= 70) return kLevel90Stage2;
  if (n >= 71 && n <= 99) return kLevel90Stage3;
  if (n == 100) return kLevel90Stage1;
  return 0;
}

void Auto_HD_9x::update() {
  SlotScope scope;
  if (isMyCharDead()) {
    if (Char::st().isAReMap) handleHoiSinh(true);
    return;
  }
  const TileMapState& map = TileMap::st();
  if (!TileMap::isHang(map.mapID)) {
    // gather sets isInCave and moves home to the first stage map, so from then on the zone no
    // longer matters.
    if (map.mapID == mapID && (map.zoneID == zoneID || isInCave))
      gather();
    else
      moveToMap(mapID, zoneID, -1, -1);
    return;
  }
  const int n = count();
  // The new home takes effect in the same pass: with count 35 on map 157, mapID becomes 158 and
  // the move starts just below.
  if (n >= thresholdOf(map.mapID) && n < 101) mapID = stageMapForCount();
  if (map.mapID != mapID) {
    moveToMap(mapID, -2, -1, -1);
    return;
  }
  if (n >= 100)
    bossPhaseStep();
  else
    mobPhaseStep();
  autoPickUpItems(-1);
}

// Without the group setting the party is left and the cave becomes home at once. With it, home
// changes only when all members are seen, and until then only a notice is shown, at most one per
// gap.
void Auto_HD_9x::gather() {
  const bool asGroup = FormHD::st().isAAutoTheoNhom;
  if (!asGroup) Service::gI().outParty();
  if (!asGroup || isPartyGathered()) {
    autoSleep(kLeavePauseMs);
    mapID = kLevel90Stage1;
    isInCave = true;
    return;
  }
  const int64_t now = Clock::now();
  if (lastWaitNoticeTime != 0 && now - lastWaitNoticeTime < kWaitNoticeGapMs) return;
  GameScr::showOwnBubble("Chờ đủ thành viên");
  lastWaitNoticeTime = now;
}

// Does not test cf::live itself; the target search adds that test.
bool Auto_HD_9x::candidate(const Mob& m) {
  return cf::standing(m) && !m.isBoss && !stageBoss(m.templateId) && !wasKilledHere(m);
}

// Needs a selected skill, which both callers check first. A support skill is considered only while
// the selected one is cooling, so buffs fill the waiting time and do not delay a ready attack.
std::shared_ptr<Skill> Auto_HD_9x::chooseSkill(const std::shared_ptr<Mob>& target) {
  std::shared_ptr<Skill> s = Auto::st().skill;
  if (cf::cooled(*s) || !Char::st().isABuff) return s;
  if (std::shared_ptr<Skill> pick = cf::supportPick(Char::gI(), target, cf::BuffRules::party)) {
    autoSleep(kSupportPauseMs);
    return pick;
  }
  return s;
}

void Auto_HD_9x::mobPhaseStep() {
  SlotScope scope;
  Char& me = Char::gI();
  std::shared_ptr<Mob> target;
  // The kept focus, and the focus when no candidate is left, only while it lives.
  std::shared_ptr<Mob> focus = me.mobFocus;
  if (focus && !cf::live(*focus)) focus.reset();
  if (focus && !focus->isBoss && !wasKilledHere(*focus) &&
      Clock::now() - lastAttackTime < kKeepFocusMs) {
    target = focus;
  } else {
    target = cf::firstMob([this](const Mob& m) { return cf::live(m) && candidate(m); });
    // The fallback focus may be a boss or an already used spawn point; the check further down
    // catches both.
    if (!target) target = focus;
  }
  const std::shared_ptr<Skill> taskSkill = Auto::st().skill;
  if (!taskSkill) return;
  const std::shared_ptr<Skill> s = chooseSkill(target);
  if (target && (target->isBoss || wasKilledHere(*target))) {
    // Dropping the focus keeps the next pass from falling back to the same monster.
    Char::gI().mobFocus.reset();
    return;
  }
  // Reach is measured with the selected skill, even when a support skill is about to be cast.
  if (target && cf::outOfReach(Char::gI(), *taskSkill, *target)) focusMob(target);
  cast(s, target, false);
}

void Auto_HD_9x::bossPhaseStep() {
  SlotScope scope;
  auto bossTarget = [this](const Mob& m) {
    return cf::live(m) && m.templateId == stageTemplateId && m.levelBoss == bossLevel;
  };
  std::shared_ptr<Mob> target;
  const std::shared_ptr<Mob> focus = Char::gI().mobFocus;
  if (focus && cf::live(*focus) && focus->isBoss && Clock::now() - lastAttackTime < kKeepFocusMs) {
    target = focus;
  } else {
    target = cf::firstMob(bossTarget);
  }
  if (!target) {
    // The stage is left only after a quiet second with nothing to pick up, which leaves time to
    // collect the drops.
    if (Clock::now() - lastAttackTime < kStageGraceMs || canPickUpItemInRange()) return;
    stageStep();
    return;
  }
  // A kept focus was accepted for being any live boss, so its template and level are compared here
  // before it is attacked.
  if (!Auto::st().skill || !target->isBoss || target->templateId != stageTemplateId ||
      target->levelBoss != bossLevel)
    return;
  const std::shared_ptr<Skill> s = chooseSkill(target);
  const int type = cf::typeOf(*s);
  if (SkillTemplate::isAttack(type) && cf::outOfReach(Char::gI(), *s, *target)) focusMob(target);
  cast(s, target, true);
}

// Self buffs need no target, and clone skills are skipped. Otherwise the monster phase sends any
// cooled skill, while the boss phase sends attack skills only.
void Auto_HD_9x::cast(const std::shared_ptr<Skill>& s, const std::shared_ptr<Mob>& target,
                      bool bossPhase) {
  Skill& skill = *s;
  const int type = cf::typeOf(skill);
  const int id = cf::templateIdOf(skill);
  Service& service = Service::gI();
  if (type == SkillTemplate::kSelfBuff) {
    if (!SkillTemplate::isClone(id)) {
      if (cf::cooled(skill)) {
        cf::markUsed(skill);
        service.selectSkill(id);
        service.sendUseSkillMyBuff();
        cf::animate(skill);
      } else {
        skill.paintCanNotUseSkill = true;
      }
    }
  } else if (target) {
    // The phases differ in who may share the hit: any standing monster in the boss phase, only
    // candidates in the monster phase, with maxFight passed as the limit.
    if (bossPhase)
      cf::gatherTargets(targetList_, target, skill.maxFight, cf::standing);
    else
      cf::gatherTargets(targetList_, target, skill.maxFight,
                        [this](const Mob& m) { return candidate(m); });
    const MyVector<std::shared_ptr<Char>> noChars;
    if (!bossPhase) {
      if (!cf::cooled(skill)) {
        skill.paintCanNotUseSkill = true;
        return;
      }
      cf::markUsed(skill);
      service.selectSkill(id);
      service.sendPlayerAttack(targetList_, noChars, Service::kMobTarget);
      cf::animate(skill);
    } else if (SkillTemplate::isAttack(type) && cf::cooled(skill)) {
      service.selectSkill(id);
      service.sendPlayerAttack(targetList_, noChars, Service::kMobTarget);
      cf::markUsed(skill);
      skill.paintCanNotUseSkill = true;
      cf::animate(skill);
    }
  }
  // Stamped even when the skill was still cooling, so the quiet second counts from the last pass
  // that had a target.
  if (bossPhase) lastAttackTime = Clock::now();
}

void Auto_HD_9x::stageStep() {
  if (!cf::anyLive()) {
    // Templates 198, 199 and 200 map to indexes 0, 1 and 2. The mark is set only when nothing on
    // the map is alive; otherwise the stage advances without it.
    stageDone[static_cast<size_t>(stageTemplateId - 198)] = true;
    if (stageDone[0] && stageDone[1] && stageDone[2]) {
      GameScr::showOwnBubble("Abcdef");
      return;
    }
  }
  cf::advanceStage(stageTemplateId, mapID, bossLevel);
}

}  // namespace qel
