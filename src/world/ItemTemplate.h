#pragma once
// An item template of the server's item table.
//
// Minimal form for the request catalogue and the item template reader: the fields they read
// and set.
#include <cstdint>
#include <string>
#include <utility>

namespace qel {

class ItemTemplate {
 public:
  ItemTemplate() = default;
  ItemTemplate(int16_t id, int8_t type, int8_t gender, std::string name, std::string description,
               int8_t level, int16_t iconID, int16_t part, bool isUpToUp)
      : id(id),
        type(type),
        gender(gender),
        level(level),
        iconID(iconID),
        part(part),
        name(std::move(name)),
        description(std::move(description)),
        isUpToUp(isUpToUp) {}

  int16_t id = 0;     // template id
  int8_t type = 0;    // item kind; 0 to 15 the equipment slots
  int8_t gender = 0;  // 2 either gender
  int8_t level = 0;   // the character level required
  int16_t iconID = 0;
  int16_t part = 0;  // body-part id drawn when worn
  std::string name;
  std::string description;
  bool isUpToUp = false;
};

}  // namespace qel
