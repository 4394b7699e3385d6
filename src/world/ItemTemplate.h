#pragma once
// An item template of the server's item table.
//
// Minimal form for the request catalogue and the dispatcher: the fields they read.
#include <cstdint>
#include <string>

namespace qel {

class ItemTemplate {
 public:
  int16_t id = 0;    // template id
  int8_t type = 0;   // item kind
  int16_t part = 0;  // body-part id drawn for a worn item
  std::string name;
};

}  // namespace qel
