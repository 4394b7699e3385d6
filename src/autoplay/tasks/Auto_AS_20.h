#pragma once
// The quest chain from quest 9 to level 20: joins the chosen class, plays quests 9 to 16 and
// hands them in; quests 0 to 8 play the base chain's script. Ends at level 20.
//
// Not built yet: the upgrades of quest 12 and the weapon to +2 of quest 13 (those steps do
// nothing; the quests are still taken and handed in).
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

class Auto_AS_20 : public Auto_AS_10 {
 public:
  static constexpr int kLastLevel = 20, kBookLevel = 15;
  static constexpr int64_t kWeaponWaitMs = 30'000, kStepPauseMs = 1000, kHopPauseMs = 100;
  static constexpr int kFullZone = 20, kZones = 30;
  static constexpr int kPotionStock = 10, kPotionPrice = 300;

  // The class wanted: 0 none, 1 to 6 in the order of the commands.
  explicit Auto_AS_20(int variant = 0) : variant(variant) {}
  std::string toString() const override { return "Auto Nhiệm Vụ 20"; }
  // Finished at level 20.
  bool tarnu_AA(Char& me) override;
  void tarnu_AA(Char& me, int map, int npc) override;

  // The zone to hop to from the zone list's populations, counting on from `zone` taken as a
  // signed byte: the fullest with fewer than 20 players and not empty (a later one only with
  // strictly more); -1 when none.
  static int chooseZone(const std::vector<int8_t>& populations, int zone);

  int variant;  // 0 to 6: the class choice

 private:
  void joinClass();
  void greetAndHop();
  // Uses the level-15 book of the own class when the level allows and the bag holds it.
  void learnBook();
  void collect212();
  // The duel of quest 13 on the target map: potions bought at the guide's map first.
  void duel(int target, int map, int npc);

  std::set<std::string> greeted;  // names already asked for, once per run
  // Ground items of template 212 already tried.
  std::set<std::weak_ptr<ItemMap>, std::owner_less<std::weak_ptr<ItemMap>>> tried;
};

}  // namespace qel
