#pragma once
// An item instance: in the bag, the box, on the body, in a window or a shop list.
//
// Minimal form for the request catalogue and the dispatcher: the fields they read and write. A
// new item has every field at its zero value and no option list.
#include <cstdint>
#include <memory>

#include "platform/MyVector.h"
#include "world/ItemOption.h"
#include "world/ItemTemplate.h"

namespace qel {

class Item {
 public:
  std::shared_ptr<ItemTemplate> template_;  // the item's template ("template" in the game)
  std::shared_ptr<MyVector<std::shared_ptr<ItemOption>>> options;  // none until given
  int indexUI = 0;      // slot in the window or list that holds the item
  int typeUI = 0;       // server window type of that list
  int quantity = 0;     // pieces in the stack
  int upgrade = 0;      // upgrade level
  int sys = 0;          // element
  int64_t expires = 0;  // 0: no expiry (or no details yet)
  bool isExpires = false;
  bool isLock = false;
};

}  // namespace qel
