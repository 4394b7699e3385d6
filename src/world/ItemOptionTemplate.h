#pragma once
// An item option template: the text pattern and kind of one item option.
//
// Minimal form for the item template reader: the fields it sets.
#include <string>

namespace qel {

class ItemOptionTemplate {
 public:
  int id = 0;
  std::string name;
  int type = 0;
};

}  // namespace qel
