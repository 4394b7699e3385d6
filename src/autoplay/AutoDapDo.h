#pragma once
// The item-upgrade task of the auto-play layer.
//
// Minimal form for the item moves and the upgrade results: the item it upgrades, that item's
// bag slot, its two progress values, the configured highest level and the stop test.
#include <memory>
#include <string>

#include "autoplay/Auto.h"

namespace qel {

class Item;

class AutoDapDo : public Auto {
 public:
  std::string toString() const override { return "Auto Đập Đồ"; }
  // Hands the task its item and bag slot in one step.
  void setItemUpgrade(std::shared_ptr<Item> item, int index) {
    itemUpgrade = std::move(item);
    indexItemUpgrade = index;
  }
  // Drops the item: no item, slot -1, progress 0.
  void clearItemUpgrade() {
    itemUpgrade.reset();
    indexItemUpgrade = -1;
    countUpgrade = countFail = 0;
  }
  // Whether the task is done with the item: never for template types 10 and up; at once when
  // the item reached the configured level; else when that level is above the cap of the
  // template's level (1 to 19: 4, 20 to 39: 8, 40 to 49: 12, 50 to 59: 14, others 20). An
  // absent item or template is a failure.
  static bool isUpgradeMax(const AutoDapDo& task, const std::shared_ptr<Item>& item);

  std::shared_ptr<Item> itemUpgrade;
  int indexItemUpgrade = -1;  // -1: none
  int countUpgrade = 0, countFail = 0;
  int levelMax = 16;  // the configured highest upgrade level
};

}  // namespace qel
