#include "world/ItemTemplates.h"

#include "platform/Slot.h"

namespace qel {

ItemTemplatesState& ItemTemplates::st() {
  return Slot::current().state<ItemTemplatesState>();
}

std::shared_ptr<ItemTemplate> ItemTemplates::get(int16_t id) {
  return st().itemTemplates.get(id);
}

}  // namespace qel
