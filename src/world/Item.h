#pragma once
// An item instance: in the bag, the box, on the body, in a window or a shop list.
//
// Minimal form for the request catalogue: the fields the item requests read.
#include <memory>

#include "world/ItemTemplate.h"

namespace qel {

class Item {
 public:
  std::shared_ptr<ItemTemplate> template_;  // the item's template ("template" in the game)
  int indexUI = 0;                          // slot in the window or list that holds the item
  int typeUI = 0;                           // server window type of that list
  int quantity = 0;                         // pieces in the stack
};

}  // namespace qel
