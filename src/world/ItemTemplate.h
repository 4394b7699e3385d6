#pragma once
// An item template of the server's item table.
//
// Minimal form for the request catalogue: the fields the item requests read.
#include <cstdint>

namespace qel {

class ItemTemplate {
 public:
  int16_t id = 0;   // template id
  int8_t type = 0;  // item kind
};

}  // namespace qel
