/*
 * Stores and finds item templates in the current slot's table, so a template added in one slot is
 * not found from another.
 */
#include "world/ItemTemplates.h"

#include "platform/Slot.h"

namespace qel {

ItemTemplatesState& ItemTemplates::st() {
  return Slot::current().state<ItemTemplatesState>();
}

void ItemTemplates::add(const std::shared_ptr<ItemTemplate>& it) {
  st().itemTemplates.put(it->id, it);
}

std::shared_ptr<ItemTemplate> ItemTemplates::get(int16_t id) {
  return st().itemTemplates.get(id);
}

}  // namespace qel
