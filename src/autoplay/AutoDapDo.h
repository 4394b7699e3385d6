#pragma once
// The item-upgrade task of the auto-play layer.
//
// Minimal form for the item moves: the item it upgrades and that item's bag slot.
#include <memory>

#include "autoplay/Auto.h"

namespace qel {

class Item;

class AutoDapDo : public Auto {
 public:
  // Hands the task its item and bag slot in one step.
  void setItemUpgrade(std::shared_ptr<Item> item, int index) {
    itemUpgrade = std::move(item);
    indexItemUpgrade = index;
  }

  std::shared_ptr<Item> itemUpgrade;
  int indexItemUpgrade = -1;  // -1: none
};

}  // namespace qel
