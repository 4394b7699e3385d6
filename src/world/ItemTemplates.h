#pragma once
// The slot's item template table, keyed by the 16-bit template id.
//
// Minimal form for the dispatcher: the table and its lookup; the item data reader fills it.
#include <cstdint>
#include <memory>

#include "platform/mHashtable.h"
#include "world/ItemTemplate.h"

namespace qel {

struct ItemTemplatesState {
  mHashtable<int16_t, std::shared_ptr<ItemTemplate>> itemTemplates;
};

class ItemTemplates {
 public:
  static ItemTemplatesState& st();
  // The template of the id, or none (no failure).
  static std::shared_ptr<ItemTemplate> get(int16_t id);
};

}  // namespace qel
