#pragma once
// An option template of the item data: an id, a text whose every "#" stands for the value, and
// a kind (9: the value is shown in hundredths; 2: a set bonus; 3 to 7 and 10: bonuses from an
// upgrade level).
#include <string>

namespace qel {

// An option template of the item data.
class ItemOptionTemplate {
 public:
  ItemOptionTemplate() = default;
  ItemOptionTemplate(int id, std::string name, int type)
      : id(id), name(std::move(name)), type(type) {}

  int id = 0;
  std::string name;
  int type = 0;
};

}  // namespace qel
