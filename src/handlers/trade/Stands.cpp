// The item sent to the own stand, and the market's stand list with its auction buy window.
#include <string>

#include "handlers/trade/ItemRecord.h"
#include "handlers/trade/TradeCases.h"
#include "host/GameCanvas.h"
#include "platform/Clock.h"
#include "platform/GameError.h"
#include "screen/GameScr.h"
#include "ui/InfoMe.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemStands.h"

namespace qel::trade {

namespace {
// Item id 4, end time 4, quantity 2, name length 2, price 4 and template id 2 bytes make 18.
constexpr size_t kStandEntryBytes = 18;  // the smallest entry: an empty seller name
}

void sentToStand(Message& m) {
  ByteReader& in = m.reader();
  const int s = in.readByte();
  Char& me = Char::gI();
  auto& st = GameScr::st();
  // With an empty bag slot, an item already held in itemSell stays and is the one handled below.
  if (auto item = at(me.arrItemBag, s)) st.itemSell = item;
  me.xu = in.readInt();
  if (st.itemSell) {
    const std::shared_ptr<Item> item = st.itemSell;
    GameScr::countPotions(ItemRecord::type(*item), -item->quantity);
    // Its own slot empties: the item came from there.
    if (item->indexUI >= 0 && item->indexUI < static_cast<int>(me.arrItemBag.size()))
      me.arrItemBag[static_cast<size_t>(item->indexUI)].reset();
    st.itemSell.reset();
    GameScr::gI().resetButton();
    InfoMe::addNotice(mResources::t().itemOnSaleNotice);
  }
  GameCanvas::endDlg();
}

void standList(Message& m) {
  ByteReader& in = m.reader();
  auto& st = GameScr::st();
  st.indexMenu = in.readByte();
  const int32_t n = in.readInt();
  // Checked before the list is sized, so a bad count allocates nothing and the held list stays.
  // Dividing the bytes left avoids overflow in a product: 40 bytes left allow 40 / 18 = 2 entries,
  // and a count of 3 throws. Zero passes and gives an empty list.
  if (n < 0 || static_cast<uint64_t>(n) > in.available() / kStandEntryBytes)
    throw GameError("stand list of " + std::to_string(n) + " entries");
  st.arrItemStands.assign(static_cast<size_t>(n), nullptr);
  st.arrItemStandsHeld = true;
  for (auto& slot : st.arrItemStands) {
    slot = std::make_shared<ItemStands>();
    ItemStands& e = *slot;
    e.item = ItemRecord::fresh(0, 0);
    Item& item = *e.item;
    item.itemId = in.readInt();
    // The start is this client's clock in whole seconds, taken as the entry is read; only the end
    // comes from the message.
    e.timeStart = static_cast<int>(Clock::now() / 1000);
    e.timeEnd = in.readInt();
    item.quantity = in.readUnsignedShort();
    e.seller = in.readUTF();
    e.price = in.readInt();
    // The template id closes the entry, after the price, so it can't be read together with the
    // item id.
    ItemRecord::readTemplate(in, item);
  }
  GameScr::gI().doOpenUI(37);
}

}  // namespace qel::trade
