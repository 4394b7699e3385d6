// The item list of one shop or store window, by its UI type, replaced whole.
#include <string>

#include "autoplay/LockGame.h"
#include "handlers/trade/ItemRecord.h"
#include "handlers/trade/TradeCases.h"
#include "platform/GameError.h"
#include "platform/Log.h"
#include "screen/GameScr.h"

namespace qel::trade {

void windowList(Message& m) {
  ByteReader& in = m.reader();
  const int t = in.readByte();
  printLine("TypeI=" + std::to_string(t));
  std::vector<std::shared_ptr<Item>>* list = GameScr::itemList(t);
  if (!list) {
    LockGame::notifyNoItemList();
    return;
  }
  const int n = in.readByte();
  if (n < 0) throw GameError("negative list length " + std::to_string(n));
  // The new list replaces the held one at once and is filled in place.
  list->assign(static_cast<size_t>(n), nullptr);
  GameScr::st().itemListHeld.at(static_cast<size_t>(t)) = true;
  for (auto& slot : *list) ItemRecord::readListEntry(in, slot, t);
  if (t == 14) LockGame::noteStoreList();
}

}  // namespace qel::trade
