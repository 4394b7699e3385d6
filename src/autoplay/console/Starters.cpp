// The task starters and the paced skill helpers of the hub.
#include <chrono>
#include <memory>

#include "autoplay/Auto.h"
#include "autoplay/Auto_NVHN.h"
#include "autoplay/Code.h"
#include "autoplay/tasks/AutoDanhVong.h"
#include "autoplay/tasks/Auto_Buff.h"
#include "autoplay/tasks/Auto_TaThu.h"
#include "autoplay/tasks/Auto_TanSat.h"
#include "autoplay/tasks/Auto_TuDanh.h"
#include "net/service/Service.h"
#include "platform/Clock.h"
#include "platform/GameError.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Mob.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"
#include "world/TileMap.h"

namespace qel {

namespace {

// The task instance, failing when the slot has none.
template <class T>
const std::shared_ptr<T>& must(const std::shared_ptr<T>& p, const char* what) {
  need(p, what);
  // Hands back the caller's own reference, so the pointer must outlive its use. The starters that
  // go on to set fields copy it into a local one, which keeps the task alive until they are done.
  return p;
}

// Whether a minute has passed since the last automatic cast; if so it is now.
bool castDue() {
  // One timestamp serves both casts below, so an attack cast also holds back a cast on oneself. It
  // is set before the caller knows whether it can cast: an attempt that then finds no skill still
  // uses up the minute.
  CodeState& code = Code::st();
  const int64_t now = Clock::now();
  if (now - code.lastAutoSkillTime < Code::kAutoSkillGapMs) return false;
  code.lastAutoSkillTime = now;
  return true;
}

}  // namespace

// The maps of the level chains.
bool Code::isWorkAnywhereMap(int mapId) {
  return TileMap::isHang(mapId);
}

void Code::startTuDanh() {
  SlotScope scope;
  startTask(must(st().tuDanh, "no fight-in-place task"));
}

void Code::startTanSat(int mobTemplateId, int mapId) {
  SlotScope scope;
  // With isATsMapTrong on, the task gets -1 in place of a zone number; otherwise it is tied to the
  // zone the character stands in now.
  const int zone = Char::st().isATsMapTrong ? -1 : TileMap::st().zoneID;
  std::shared_ptr<Auto_TanSat> task = must(st().tanSat, "no massacre task");
  startTask(task, mapId, zone);
  // The task's own fields are written once startTask has returned, so they replace whatever an
  // earlier run or the start itself left in them.
  task->isInCave = isWorkAnywhereMap(mapId);
  task->mobTemplateId = mobTemplateId;
  task->isAutoDV = false;
}

void Code::startTanSat(int mobTemplateId, int mapId, int zoneId, bool forReputation) {
  SlotScope scope;
  // A caller that names a zone wants that zone, so both switches for moving elsewhere are turned
  // off. With a negative zoneId they stay as the player set them.
  if (zoneId >= 0) {
    Char::st().isATsMapTrong = false;
    Char::st().isAChuyenMapHetQuai = false;
  }
  std::shared_ptr<Auto_TanSat> task = must(st().tanSat, "no massacre task");
  startTask(task, mapId, zoneId);
  task->mobTemplateId = mobTemplateId;
  task->isAutoDV = forReputation;
}

void Code::startBuff(bool remoteBuff, bool remoteRevive) {
  SlotScope scope;
  // Map and zone are read before the start, so the task is bound to the place where buffing was
  // asked for.
  const int map = TileMap::st().mapID, zone = TileMap::st().zoneID;
  std::shared_ptr<Auto_Buff> task = must(st().buff, "no buff task");
  startTask(task, map, zone);
  task->isInCave = isWorkAnywhereMap(map);
  task->buffSwitch = remoteBuff;
  task->reviveSwitch = remoteRevive;
  task->isLeader = true;
}

namespace {

// The task's own reset, then the hand-over (the link it had kept when it is current).
void startOwnReset(const std::shared_ptr<Auto>& task) {
  // The reset is passed in as a step of the hand-over and not called beforehand, so armAndHandOver
  // decides when it runs.
  Code::armAndHandOver(task, [&] { task->resetAuto(); });
}

}  // namespace

void Code::startNvhn() {
  SlotScope scope;
  startOwnReset(must(st().nvhn, "no daily-quest task"));
}

void Code::startTaThu() {
  SlotScope scope;
  startOwnReset(must(st().taThu, "no evil-beast task"));
}

void Code::autoDanhVong() {
  SlotScope scope;
  // Neither a map nor a zone is chosen here; both are passed as -1.
  startTask(must(st().aDanhVong, "no reputation task"), -1, -1);
}

void Code::handleUseSkill() {
  SlotScope scope;
  if (!castDue()) return;
  Char& me = Char::gI();
  std::shared_ptr<Skill> skill = me.myskill;
  std::shared_ptr<SkillTemplate> t = Skill::templateOf(skill);
  if (!t) return;
  MyVector<std::shared_ptr<Mob>> targets;
  const auto& mobs = GameScr::st().vMob;
  // Takes mobs in list order, without comparing distances, until maxFight is reached: with a limit
  // of 3 and five that qualify, the first three go out. Gaps in the list, mobs without health and
  // those in status 0 or 1 are passed over. An empty target list is still sent.
  for (int i = 0; i < mobs.size() && targets.size() < skill->maxFight; ++i) {
    std::shared_ptr<Mob> m = mobs.elementAt(i);
    if (m && m->hp >= 1 && m->status != 0 && m->status != 1) targets.addElement(m);
  }
  // The skill is selected before the attack is sent, because the attack message itself names only
  // targets and not a skill.
  Service::gI().selectSkill(t->id);
  Service::gI().sendPlayerAttack(targets, MyVector<std::shared_ptr<Char>>(), Service::kMobTarget);
  // The cooldown is recorded locally right after sending, ahead of the early return below, so it
  // also holds when the animation is left out.
  skill->lastTimeUseThisSkill = Clock::now();
  skill->paintCanNotUseSkill = true;
  if (st().isABangSkill) return;
  me.skillPaint = GameScr::sksAt(t->id);
  me.skillPaintByTask = true;
  // Every animation index and offset goes back to 0, so that the new skill does not start in the
  // middle of the previous one's frames.
  me.indexSkill = me.indexEffSkill0 = me.indexEffSkill1 = me.indexEffSkill2 = me.dx0 = me.dx1 =
      me.dx2 = me.dy0 = me.dy1 = me.dy2 = 0;
}

void Code::castSkillOnSelf() {
  SlotScope scope;
  if (!castDue()) return;
  // This uses the auto-play skill, not the character's selected one. Without a template no
  // selection is sent, and the cast goes out with whatever skill was selected last.
  if (std::shared_ptr<SkillTemplate> t = Skill::templateOf(Auto::st().skill))
    Service::gI().selectSkill(t->id);
  MyVector<std::shared_ptr<Char>> self;
  self.addElement(Char::gIPtr());
  Service::gI().sendPlayerAttack(MyVector<std::shared_ptr<Mob>>(), self, Service::kCharTarget);
}

Code::Calendar Code::calendarNow() {
  using namespace std::chrono;
  // Asia/Ho_Chi_Minh keeps UTC+7 all year.
  const sys_time<milliseconds> at{milliseconds(Clock::get().wallMs() + 7 * 3'600'000LL)};
  // The shifted time is split as if it were UTC, which gives local fields without a time zone
  // database: 18:30 UTC on 31 December becomes 01:30 on 1 January, with the year moved on as well.
  // floor rounds down to the day's start, so the time of day is never negative.
  const sys_days day = floor<days>(at);
  const year_month_day ymd{day};
  const hh_mm_ss<milliseconds> time{at - day};
  return Calendar{static_cast<int>(ymd.year()),
                  static_cast<int>(unsigned(ymd.month())),
                  static_cast<int>(unsigned(ymd.day())),
                  static_cast<int>(time.hours().count()),
                  static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count())};
}

}  // namespace qel
