/*
 * Starts the task effect on a character and reads an item's counted options. The new option list
 * is attached before its entries are read, so a message cut short leaves the complete ones in
 * place.
 */
#include "handlers/details/DetailsShared.h"

#include <memory>

#include "platform/ByteStream.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Item.h"

namespace qel::details {

void playTaskEffect(Char& c) {
  if (auto effect = GameScr::efsAt(21)) {
    c.indexEffTask = 0;
    c.effTask = effect;
  }
}

void readCountedOptions(Item& item, ByteReader& r) {
  const int n = r.readByte();
  item.options = std::make_shared<ItemOptions>();
  for (int k = 0; k < n; ++k) {
    const int optionId = r.readUnsignedByte();
    const int param = r.readInt();
    item.options->addElement(std::make_shared<ItemOption>(optionId, param));
  }
}

}  // namespace qel::details
