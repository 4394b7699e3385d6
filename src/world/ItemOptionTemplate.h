#pragma once
// An item option template of the item data.
//
// Minimal form for the dispatcher.
#include <string>

namespace qel {

class ItemOptionTemplate {
 public:
  int id = 0;
  std::string name;
};

}  // namespace qel
