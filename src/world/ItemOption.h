#pragma once
// One option of an item: a shared option template with a value of its own.
#include <memory>
#include <string>

#include "world/ItemOptionTemplate.h"

namespace qel {

// One option of an item.
class ItemOption {
 public:
  // The option of template id (element id of GameScr's iOptionTemplates; GameError when there
  // is none) with the value.
  ItemOption(int optionTemplateId, int param);
  ItemOption(std::shared_ptr<ItemOptionTemplate> optionTemplate, int param)
      : optionTemplate(std::move(optionTemplate)), param(param) {}

  // The line of the item details window: the name with every "#" replaced by the value (in
  // hundredths for kind 9).
  std::string getOptionString() const;
  // The line of an item in a shop window: the value with its range for the ranged options.
  std::string getOptionShopString() const;
  // v in hundredths: 150 gives "1.5", 105 "1.05", -150 "-1.5".
  static std::string getValuePercent(int v);

  std::shared_ptr<ItemOptionTemplate> optionTemplate;
  int param = 0;
  bool active = false;  // the option applies now (worn items)
};

}  // namespace qel
