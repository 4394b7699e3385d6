#pragma once
// The no-PK list (record "iuList"): the auto-play never picks these characters as targets.
// With its settings form (see FormNameList.h).
#include <string>

#include "autoplay/forms/FormNameList.h"

namespace qel {

// The no-PK list (record "iuList").
class FormListKoPk final : public NameListForm<FormListKoPk> {
 public:
  static constexpr NameListKind kKind{"Danh sách ko pk", "iuList", " vào danh sách ko pk"};

  // Whether the name, one leading tag removed, is on the list (exact match).
  static bool isKoPK(const std::string& name) { return has(st().list, name); }
};

using FormListKoPkState = NameListState<FormListKoPk>;

}  // namespace qel
