#pragma once
// The invitation block list (record "blockList"): while the group filter is off, invitations
// and requests from these names are refused.
// With its settings form (see FormNameList.h).
#include <string>

#include "autoplay/forms/FormNameList.h"

namespace qel {

// The invitation block list (record "blockList").
class FormListBlock final : public NameListForm<FormListBlock> {
 public:
  static constexpr NameListKind kKind{"Danh sách chặn lời mời", "blockList", " vào danh sách chặn"};

  // Whether the name, one leading tag removed, is on the list (exact match).
  static bool isBlocked(const std::string& name) { return has(st().list, name); }
};

using FormListBlockState = NameListState<FormListBlock>;

}  // namespace qel
