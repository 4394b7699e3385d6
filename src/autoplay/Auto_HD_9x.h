#pragma once
// The level-9x party cave task: gathers the party at the meeting place, waits until every
// member is seen on the map, then raises the cave's accumulation on ordinary monsters, moving
// from map to map at the counts 35, 71 and 100, and at 100 hunts the three stage bosses (boss
// level 0, then 4). It never ends by itself. Runs on the auto-play worker.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "autoplay/Auto.h"
#include "platform/MyVector.h"

namespace qel {

class Mob;
class Skill;

// The level-9x party cave task.
class Auto_HD_9x : public Auto {
 public:
  static constexpr int kMaps = 1000;
  static constexpr int64_t kWaitNoticeGapMs = 10'000;

  std::string toString() const override { return "Auto HD 9x"; }
  void update() override;
  // Arms the task: the base reset (GameError without a selected skill), home in the cave it
  // stands in or at the meeting place, the first boss stage at level 0, every list emptied.
  void armTask();
  // Whether the monster's spawn point is that of a monster killed on the current map.
  bool wasKilledHere(const Mob& m);
  // Whether every party member is seen on the map (a party of one or none: yes).
  static bool isPartyGathered();
  // The map the count leads to: 35-70 158, 71-99 159, 100 157, else 0.
  static int stageMapForCount();
  // One step of the monster phase and of the boss phase.
  void mobPhaseStep();
  void bossPhaseStep();

  // Arms the slot's party cave task and makes it current, linked to the current task.
  static void start();

  // The monsters killed on that map while the task was current; GameError outside 0 to 999.
  MyVector<std::shared_ptr<Mob>>& mobsOf(int mapId);

  std::array<bool, 3> stageDone{};  // index: the stage's boss template - 198
  int stageTemplateId = 199;
  int bossLevel = 0;
  int64_t lastWaitNoticeTime = 0;

 private:
  void stageStep();
  void gather();
  // Casts s on the target (none: own buffs only) with the phase's rules.
  void cast(const std::shared_ptr<Skill>& s, const std::shared_ptr<Mob>& target, bool bossPhase);
  std::shared_ptr<Skill> chooseSkill(const std::shared_ptr<Mob>& target);
  bool candidate(const Mob& m);

  std::array<MyVector<std::shared_ptr<Mob>>, kMaps> killedByMap_;
  MyVector<std::shared_ptr<Mob>> targetList_;
};

}  // namespace qel
