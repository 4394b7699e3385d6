/*
 * Builds an item in steps that depend on their order: a fresh item has no template, so the
 * template must be read before the type or the upgrade test, which both fail without one.
 */
#include "handlers/trade/ItemRecord.h"

#include "platform/ByteStream.h"
#include "platform/GameError.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/ItemTemplates.h"

namespace qel {

std::shared_ptr<Item> ItemRecord::fresh(int typeUI, int indexUI) {
  auto item = std::make_shared<Item>();
  item->typeUI = typeUI;
  item->indexUI = indexUI;
  return item;
}

void ItemRecord::readTemplate(ByteReader& in, Item& item) {
  item.template_ = ItemTemplates::get(in.readShort());
}

int ItemRecord::type(const Item& item) {
  return need(item.template_, "item without template").type;
}

bool ItemRecord::hasUpgrade(const Item& item) {
  const int t = type(item);
  return ItemTemplate::isEquipment(t) || t == ItemTemplate::kGem;
}

void ItemRecord::readListEntry(ByteReader& in, std::shared_ptr<Item>& slot, int typeUI) {
  // Position 0 holds only until the byte below is read; a read that throws there leaves this
  // partly filled item in the slot.
  slot = fresh(typeUI, 0);
  if (typeUI == 7 || typeUI == 9) slot->isLock = true;
  slot->indexUI = in.readUnsignedByte();
  readTemplate(in, *slot);
}

}  // namespace qel
