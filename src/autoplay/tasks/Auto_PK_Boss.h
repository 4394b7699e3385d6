#pragma once
// The boss-PK task: hunts the boss of one map. Its group leader walks the zones until a live
// boss shows and tells the party where; then every member fights it (other players too with
// auto-PK on), revives the party as a healer, drinks potions and picks the loot of its own
// filter, and hands back when the boss is gone.
#include <cstdint>
#include <string>

#include "autoplay/Auto.h"

namespace qel {

class Char;
class ItemTemplate;

// The boss-PK task.
class Auto_PK_Boss : public Auto {
 public:
  static constexpr int kSearching = -2;  // zoneID while the boss's zone is to be found
  static constexpr int kZones = 30;
  static constexpr int kTurnZone = 15;
  static constexpr int64_t kSearchPauseMs = 150;
  static constexpr int64_t kKeepFocusMs = 60'000;
  static constexpr int64_t kGoneMs = 60'001;
  static constexpr int64_t kLootMs = 10'000;
  static constexpr int kPickReach = 101;
  static constexpr int64_t kPickPauseMs = 50;

  Auto_PK_Boss() = default;
  // A hunt for the map whose zone is yet to be found, armed without a home spot (0, 0).
  explicit Auto_PK_Boss(int map);
  std::string toString() const override { return "PK Boss"; }
  // A ground item within 101 px passing the loot filter for which the bag has room.
  bool canPickUpItemInRange() override;
  void update() override;

  // The loot filter by item type.
  static bool isWantedLoot(const ItemTemplate& t);
  // One pick-up request per acceptable item, 50 ms apart; no walking, no reply wait.
  void pickUpLoot();
  // The boss step: the targets, the party revive, and the attack.
  void bossStep();
  // Whether the monster list holds a live boss.
  static bool liveBossHere();

  int turnStays = 0;   // stays in zone 15 by the zone search
  int searchZone = 0;  // the zone search's zone, counting 29 down to 0 and round

 private:
  void searchStep();
};

// The potions of the fighting tasks by the auto menu's percentages: MP (type 17) under its
// share, HP (type 16) under its share unless a healing effect (21) lasts 2 s or more.
void drinkPotions(Char& me);

}  // namespace qel
