#pragma once
// What the bag operations share: whether a bag slot still holds the item an answer was asked
// for.
#include <memory>

namespace qel {

class Item;

// True while bag slot `slot` holds that item: the same object or, after the bag was rebuilt,
// an item of the same template.
bool bagHolds(int slot, const std::shared_ptr<Item>& item);

}  // namespace qel
