#pragma once
// The invitation block list of the auto-play settings (record "blockList").
//
// Minimal form for the dispatcher: the list in memory and its test.
#include <string>

#include "platform/MyVector.h"

namespace qel {

struct FormListBlockState {
  MyVector<std::string> list;
};

class FormListBlock {
 public:
  static FormListBlockState& st();
  // Whether the name, a leading tag removed, is on the list (exact match).
  static bool isBlocked(const std::string& name);
};

}  // namespace qel
