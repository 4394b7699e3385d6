#pragma once
// The quest chain from quest 9 to level 20: joins the chosen class, plays quests 9 to 16 and
// hands them in; quests 0 to 8 play the base chain's script. Ends at level 20.
//
// Threads: the worker only, under the slot lock (released inside pauses and gate waits).
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "autoplay/Auto_AS_10.h"

namespace qel {

class ItemMap;

// The quest chain from quest 9 to level 20.
class Auto_AS_20 : public Auto_AS_10 {
 public:
  static constexpr int kLastLevel = 20, kBookLevel = 15;
  static constexpr int64_t kWeaponWaitMs = 30'000, kStepPauseMs = 1000, kHopPauseMs = 100;
  static constexpr int kFullZone = 20, kZones = 30;
  static constexpr int kPotionStock = 10, kPotionPrice = 300;
  static constexpr int kUpgradeAttempts = 2, kUpgradeRequests = 5, kStoneSlots = 18;
  static constexpr int64_t kUpgradePauseMs = 3000;

  // The class wanted: 0 none, 1 to 6 in the order of the commands.
  explicit Auto_AS_20(int variant = 0) : variant(variant) {}
  std::string toString() const override { return "Auto Nhiệm Vụ 20"; }
  // Finished at level 20.
  bool isChainDone(Char& me) override;
  void playQuestStep(Char& me, int map, int npc) override;

  // The zone to hop to from the zone list's populations, counting on from `zone` taken as a
  // signed byte: the fullest with fewer than 20 players and not empty (a later one only with
  // strictly more); -1 when none.
  static int chooseZone(const std::vector<int8_t>& populations, int zone);
  // The upgrade points a level's table entry asks for: halved, kept as a signed byte when
  // truncated (so an entry of 300 asks for -212), then doubled.
  static int neededPoints(int entry, bool truncate);

  int variant;  // 0 to 6: the class choice

 private:
  void joinClass();
  void greetAndHop();
  // Uses the level-15 book of the own class when the level allows and the bag holds it.
  void learnBook();
  void collect212();
  // Upgrades the item worn in bodySlot, else the bag item of bagTemplate, farming on farmMap
  // while the stones or the yen fall short. The weapon to +2: the worn weapon, the points not
  // truncated, no wait for the quest after it.
  void upgrade(int bodySlot, int bagTemplate, int farmMap, bool weaponToTwo);
  // The duel of quest 13 on the target map: potions bought at the guide's map first.
  void duel(int target, int map, int npc);

  std::set<std::string> greeted;  // names already asked for, once per run
  // Ground items of template 212 already tried.
  std::set<std::weak_ptr<ItemMap>, std::owner_less<std::weak_ptr<ItemMap>>> tried;
};

}  // namespace qel
