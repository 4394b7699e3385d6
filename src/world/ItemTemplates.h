#pragma once
// The slot's item template table, keyed by the 16-bit template id. Filled by the item data
// loader; every reader that receives a template id looks it up here.
#include <cstdint>
#include <memory>

#include "platform/mHashtable.h"
#include "world/ItemTemplate.h"

namespace qel {

// The slot's item template table (ItemTemplates::st()).
struct ItemTemplatesState {
  mHashtable<int16_t, std::shared_ptr<ItemTemplate>> itemTemplates;
};

// The item template table's operations.
class ItemTemplates {
 public:
  static ItemTemplatesState& st();
  // Puts the template under its id, replacing an earlier one.
  static void add(const std::shared_ptr<ItemTemplate>& it);
  // The template of that id, or none.
  static std::shared_ptr<ItemTemplate> get(int16_t id);
};

}  // namespace qel
