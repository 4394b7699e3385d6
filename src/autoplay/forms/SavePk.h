#pragma once
// The saved player-kill list: names the auto-play engine counts as wanted players.
//
// Least form until the store lands: the list starts empty (its record is not read yet).
#include <string>

#include "autoplay/forms/FormNameList.h"
#include "platform/MyVector.h"
#include "platform/Slot.h"

namespace qel {

struct SavePkState {
  MyVector<std::string> fieldAA;
};

class SavePk {
 public:
  static SavePkState& st() { return Slot::current().state<SavePkState>(); }
  // Whether the name, one leading tag removed, is on the list (exact match).
  static bool isPK(const std::string& name) { return FormNameList::has(st().fieldAA, name); }
};

}  // namespace qel
