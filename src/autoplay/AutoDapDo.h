#pragma once
// The item-upgrade task: chooses a worn piece by its kind switches, counts the bag's crystals
// for the next upgrade's best chance, takes the piece off, travels to an upgrade map, opens the
// upgrade window at NPC 6 and sends one upgrade request after another, at most one acting pass
// per 500 ms and each after the answer to the last (or 5,000 ms without one), until the piece
// reaches maxUpgrade (the upgrade answer stops it), the yen runs short or the crystals cannot
// reach the chance. Its settings form fills the switches.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/Auto.h"
#include "autoplay/LockGame.h"

namespace qel {

class Item;

// The next upgrade of an item: the crystal points for a sure success, its price in yen and the
// best chance it can have, from the game's tables by the item's kind and level (0 outside them).
struct Upgrade1 {
  explicit Upgrade1(const Item& item);
  int pointUp = 0;
  int64_t yen = 0;
  int maxPercent = 0;
  // 100 x points / pointUp; 0 for a plan without points.
  int percent(int points) const;
};

// The item-upgrade task.
class AutoDapDo : public Auto {
 public:
  static constexpr int kPassMs = 500, kCrystalGrades = 12, kUpgradeNpc = 6;
  static constexpr int64_t kAnswerMs = 5000;  // the longest wait for an upgrade answer

  std::string toString() const override { return "Auto Đập Đồ"; }
  void update() override;

  // Hands the task its item and bag slot in one step (the body-to-bag answer).
  void setItemUpgrade(std::shared_ptr<Item> item, int index) {
    itemUpgrade = std::move(item);
    indexItemUpgrade = index;
  }
  // Whether the task is done with the item: never for template types 10 and up; at once when
  // the item reached maxUpgrade; else when maxUpgrade is above the cap of the template's level
  // (1 to 19: 4, 20 to 39: 8, 40 to 49: 12, 50 to 59: 14, others 20). An absent item or
  // template is a failure.
  static bool isUpgradeMax(const AutoDapDo& task, const std::shared_ptr<Item>& item);
  // The protection charm that fits the level of the window's piece.
  static bool isNeedBua(const Item& item);
  // Every gate released, no current task, the window's piece put back on, the task's item
  // dropped and every window closed.
  void stop();

  std::shared_ptr<Item> itemUpgrade;
  int64_t timeDelay = 0;
  int maxUpgrade = 0;
  int indexItemUpgrade = -1;  // the piece's bag slot once taken off; -1 while worn
  int numPoint = 0, maxSlot = 18, slot = 0;
  bool isProtect = false, isCanThan = false, isVuKhi = false, isYPhuc = false, isTrangSuc = false,
       saveSetting = false;

 private:
  void choose();
  // Counts the bag's crystals, lowest grade first, up to the plan's best chance and maxSlot;
  // `take` also moves each counted crystal out of the bag into the list.
  void countCrystals(const Upgrade1& plan, std::vector<std::shared_ptr<Item>>* take);
  void upgradeStep(const Upgrade1& plan);

  std::optional<GateTicket> asked_;  // the last request, until its answer or kAnswerMs
  int64_t askedAt_ = 0;
};

}  // namespace qel
