#pragma once
// One option of an item.
//
// Minimal form for the dispatcher: the option's template, parameter and active flag.
#include <memory>

#include "world/ItemOptionTemplate.h"

namespace qel {

class ItemOption {
 public:
  ItemOption() = default;
  ItemOption(std::shared_ptr<ItemOptionTemplate> t, int param)
      : optionTemplate(std::move(t)), param(param) {}
  std::shared_ptr<ItemOptionTemplate> optionTemplate;
  int param = 0;
  bool active = false;
};

}  // namespace qel
