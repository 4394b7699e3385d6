#pragma once
// An item template of the server's item table: what an item is. Made once from the downloaded
// item data and never changed; every item of the template shares it.
#include <cstdint>
#include <string>

namespace qel {

// An item template: what an item is.
class ItemTemplate {
 public:
  ItemTemplate() = default;
  ItemTemplate(int16_t id, int8_t type, int8_t gender, std::string name, std::string description,
               int8_t level, int16_t iconID, int16_t part, bool isUpToUp)
      : id(id),
        type(type),
        gender(gender),
        name(std::move(name)),
        description(std::move(description)),
        level(level),
        iconID(iconID),
        part(part),
        isUpToUp(isUpToUp) {}

  int16_t id = 0;   // the template's position in the item data
  int8_t type = 0;  // item kind; 0, 2, 4, 6 and 8 are clothes
  int8_t gender = 0;
  std::string name;  // destiny items carry a colour word in it
  std::string description;
  int8_t level = 0;       // selects the upgrade limit
  int16_t iconID = 0;     // small-image id
  int16_t part = 0;       // body-part id
  bool isUpToUp = false;  // stackable: quantity is the stack size
};

}  // namespace qel
