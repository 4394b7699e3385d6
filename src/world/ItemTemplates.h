#pragma once
// The slot's item template table, by 16-bit template id. It exists from the slot's start and is
// never emptied; a new template under an existing id replaces it.
//
// Minimal form for the item template reader.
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
  static void add(const std::shared_ptr<ItemTemplate>& it);
  // The template of the id, or none.
  static std::shared_ptr<ItemTemplate> get(int16_t id);
};

}  // namespace qel
