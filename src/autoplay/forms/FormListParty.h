#pragma once
// The group-filter list (record "grList"): while the group filter is on, only invitations and
// requests from these names are offered.
// With its settings form (see FormNameList.h).
#include <string>

#include "autoplay/forms/FormNameList.h"

namespace qel {

// The group-filter list (record "grList").
class FormListParty final : public NameListForm<FormListParty> {
 public:
  static constexpr NameListKind kKind{"Danh sách lọc nhóm", "grList", " vào danh sách lọc nhóm"};

  // Whether the name, one leading tag removed, is on the list (exact match).
  static bool isParty(const std::string& name) { return has(st().list, name); }
};

using FormListPartyState = NameListState<FormListParty>;

}  // namespace qel
