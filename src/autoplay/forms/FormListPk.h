#pragma once
// The PK list (record "pkList"): the auto-play counts these characters as wanted targets.
// With its settings form (see FormNameList.h).
#include <string>

#include "autoplay/forms/FormNameList.h"

namespace qel {

// The PK list (record "pkList").
class FormListPk final : public NameListForm<FormListPk> {
 public:
  static constexpr NameListKind kKind{"Danh sách pk", "pkList", " vào danh sách pk"};

  // Whether the name, one leading tag removed, is on the list (exact match).
  static bool isPK(const std::string& name) { return has(st().list, name); }
};

using FormListPkState = NameListState<FormListPk>;

}  // namespace qel
