// The item list of one shop or store window, by its UI type, replaced whole.
#include <string>

#include "autoplay/LockGame.h"
#include "handlers/trade/ItemRecord.h"
#include "handlers/trade/TradeCases.h"
#include "platform/GameError.h"
#include "platform/Log.h"
#include "screen/GameScr.h"

namespace qel::cases::trading {

void windowList(Message& m) {
  ByteReader& in = m.reader();
  const int t = in.readByte();
  printLine("TypeI=" + std::to_string(t));
  GameScrState::ItemList* list = GameScr::itemList(t);
  if (!list) {
    LockGame::notifyDV();
    return;
  }
  const int n = in.readByte();
  if (n < 0) throw GameError("negative list length " + std::to_string(n));
  // The new list is published first and filled in place.
  auto entries = std::make_shared<std::vector<std::shared_ptr<Item>>>(static_cast<size_t>(n));
  *list = entries;
  for (auto& slot : *entries) ItemRecord::readListEntry(in, slot, t);
}

}  // namespace qel::cases::trading
