#pragma once
// The party-invite filter list of the auto-play settings (record "grList").
//
// Minimal form for the dispatcher: the list in memory and its test.
#include <string>

#include "platform/MyVector.h"

namespace qel {

struct FormListPartyState {
  MyVector<std::string> list;
};

class FormListParty {
 public:
  static FormListPartyState& st();
  // Whether the name, a leading tag removed, is on the list (exact match).
  static bool isParty(const std::string& name);
};

}  // namespace qel
