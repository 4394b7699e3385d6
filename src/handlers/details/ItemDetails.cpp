// Item details for a window (42), another player's worn items (94), the stand's item (104) and
// the gem inlay result (124). Reader thread, slot lock held.
#include "handlers/Controller.h"
#include "handlers/Guards.h"
#include "handlers/UncountedList.h"
#include "handlers/details/DetailsShared.h"
#include "host/GameCanvas.h"
#include "platform/GameError.h"
#include "platform/Log.h"
#include "render/Image.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Clan.h"
#include "world/Item.h"
#include "world/ItemStands.h"
#include "world/ItemTemplate.h"

namespace qel {

namespace {

using Items = std::vector<std::shared_ptr<Item>>;

constexpr int kInlayEffect = 53;

// The window list of a UI type: the own containers, the partner's offer in a trade (30), the
// clan's store, else the screen's shop and store lists (GameScr::itemList); none for types 10
// to 13, 31, 33, 36 to 38 and unknown ones.
Items* windowList(int typeUI) {
  Char& me = Char::gI();
  switch (typeUI) {
    case Item::kBagUI: return &me.arrItemBag;
    case Item::kBoxUI: return &me.arrItemBox;
    case Item::kBodyUI: return &me.arrItemBody;
    case 30: return &GameScr::st().arrItemTradeOrder;
    // Without a clan there is no list, and the null makes requestedItem return no item.
    case Item::kClanStoreUI: return Char::st().clan ? &Char::st().clan->items : nullptr;
    default: return GameScr::itemList(typeUI);
  }
}

// A bag item moved into a work window keeps its bag slot: the single work items first (the
// sale item over the upgrade item over the split item), then the work lists in order.
std::shared_ptr<Item> movedBagItem(int slot) {
  GameScrState& s = GameScr::st();
  auto matches = [slot](const std::shared_ptr<Item>& it) { return it && it->indexUI == slot; };
  std::shared_ptr<Item> found;
  // There is no break on purpose: a later match overwrites an earlier one, so the order here runs
  // from the weakest claim to the strongest.
  for (const auto* single : {&s.itemSplit, &s.itemUpGrade, &s.itemSell})
    if (matches(*single)) found = *single;
  if (found) return found;
  for (const Items* list :
       {&s.arrItemUpGrade, &s.arrItemConvert, &s.arrItemUpPeal, &s.arrItemTradeMe, &s.arrItemSplit})
    for (const auto& it : *list)
      if (matches(it)) return it;
  return nullptr;
}

std::shared_ptr<Item> requestedItem(int typeUI, int slot) {
  Items* list = windowList(typeUI);
  if (!list) return nullptr;
  // The clan store goes by the row selected on the screen at the time of the reply; the slot
  // number from the message is not used for it.
  if (typeUI == Item::kClanStoreUI) return at(*list, GameScr::st().indexSelect);
  std::shared_ptr<Item> item = at(*list, slot);
  // Only an empty bag slot is looked up in the work windows, because movedBagItem matches on
  // indexUI alone and so needs the slot to be a bag slot.
  if (!item && typeUI == Item::kBagUI) item = movedBagItem(slot);
  return item;
}

// Items of these windows carry a single price in the reply, those of pricedShop three. The two
// tests decide how many bytes are taken, so a wrong answer shifts every field after the prices.
bool ownWindow(int typeUI) {
  return typeUI == Item::kBagUI || typeUI == Item::kBoxUI || typeUI == Item::kBodyUI ||
         typeUI == Item::kClanStoreUI;
}

bool pricedShop(const Item& item) {
  int t = item.typeUI;
  return item.isTypeUIShop() || t == 7 || t == 9 || t == 14 || t == 15 || t == 32 ||
         t == Item::kClanShopUI;
}

bool pictureItem(int id) {
  return id >= 233 && id <= 235;
}

void emptyWorkSlots() {
  // The entries are cleared one by one and the list keeps its length, so slot indexes stay usable.
  for (auto& slot : GameScr::st().arrItemSplit) slot.reset();
}

}  // namespace

namespace details {

// Reads entries of five bytes (an unsigned index and a 32-bit value) until the payload ends, so it
// has to be the last read of a message. The list is built aside and then replaces the item's old
// options.
void readOptionList(Item& item, ByteReader& r) {
  auto options = std::make_shared<ItemOptions>();
  options->assign(readUncounted(r, "item option list", [&] {
    int index = r.readUnsignedByte();
    int param = r.readInt();
    return std::make_shared<ItemOption>(index, param);
  }));
  item.options = options;
}

}  // namespace details

void Controller::readItemDetails(Message& msg) {
  bool done = ordinary("Controller.readItemDetails", [&] {
    ByteReader& r = msg.reader();
    int typeUI = r.readByte();
    int slot = r.readUnsignedByte();
    // The item is looked up before the expiry is read but checked only afterwards, so a reply for
    // an empty slot changes no item.
    std::shared_ptr<Item> found = requestedItem(typeUI, slot);
    int64_t expires = r.readLong();
    Item& item = need(found, "no item for the details");
    item.expires = expires;
    // The layout follows the type stored on the item, not the window type sent in the message; the
    // two are separate values.
    if (ownWindow(item.typeUI)) {
      item.saleCoinLock = r.readInt();
    } else if (pricedShop(item)) {
      item.buyCoin = r.readInt();
      item.buyCoinLock = r.readInt();
      item.buyGold = r.readInt();
    }
    const ItemTemplate& t = need(item.template_, "item without template");
    // The reply ends in one of two ways, an option list or a picture, and for other templates the
    // prices are the last thing read.
    if (ItemTemplate::carriesUpgradeAndOptions(t.type)) {
      item.sys = r.readByte();
      details::readOptionList(item, r);
    } else if (pictureItem(t.id)) {
      std::optional<Bytes> bytes = msg.readPrefixedBytes();
      item.img = Image::fromBytesOrNull(
          std::make_shared<const Bytes>(bytes ? std::move(*bytes) : Bytes{}));
    }
    // Comes after the option list is in place, since only worn items count here and the refresh
    // must see the new options.
    if (typeUI == Item::kBodyUI) Char::gI().refreshActiveOptions();
  });
  if (!done) printLine("Controller.requestItemInfo()");
}

// Works in two steps: the fixed fields are read under the guard, then the open-ended option list
// outside it, and only if the first step got to its end.
void Controller::readPlayerItemDetails(Message& msg) {
  ByteReader& r = msg.reader();
  std::shared_ptr<Item> found;
  bool read = ordinary("Controller.readPlayerItemDetails", [&] {
    Char& viewed = need(GameScr::st().currentCharViewInfo, "no viewed character");
    std::shared_ptr<Item> slot = at(viewed.arrItemBody, r.readUnsignedByte());
    int64_t expires = r.readLong();
    Item& item = need(slot, "empty worn slot");
    item.expires = expires;
    item.saleCoinLock = r.readInt();
    item.sys = r.readByte();
    // Set as the last statement, so a completed first step means that found holds an item and can
    // be dereferenced below.
    found = slot;
  });
  if (read) details::readOptionList(*found, r);
}

void Controller::readAuctionList(Message& msg) {
  ordinary("Controller.readAuctionList", [&] {
    ByteReader& r = msg.reader();
    int itemId = r.readInt();
    std::shared_ptr<Item> found;
    // The reply names the item by its id and not by a stand number, so the stands are searched in
    // order and the first match is taken.
    for (const auto& stand : GameScr::st().arrItemStands) {
      Item& it = need(need(stand, "empty stand").item, "stand without item");
      if (it.itemId == itemId) {
        found = stand->item;
        break;
      }
    }
    Item& item = need(found, "no stand of that item");
    item.typeUI = Item::kStandUI;
    // This reply carries no expiry, so -1 replaces whatever the item held before.
    item.expires = -1;
    item.saleCoinLock = r.readInt();
    int type = need(item.template_, "item without template").type;
    if (ItemTemplate::isEquipment(type) || type == ItemTemplate::kGem) {
      // An empty list is stored before the remaining reads, so if one of them fails the item is
      // left without its old options; readOptionList later puts in the full list.
      item.options = std::make_shared<ItemOptions>();
      item.upgrade = r.readByte();
      item.sys = r.readByte();
      details::readOptionList(item, r);
    }
  });
}

void Controller::readGemInlay(Message& msg) {
  ordinary("Controller.readGemInlay", [&] {
    ByteReader& r = msg.reader();
    int outcome = r.readByte();
    Char& me = Char::gI();
    // The three balances come with every outcome and are stored before the switch, so they are
    // updated even for an outcome it does not know.
    me.luong = r.readInt();
    me.xu = r.readInt();
    me.yen = r.readInt();
    GameScrState& s = GameScr::st();
    switch (outcome) {
      case 0:
        // Outcome 0 takes the worked item away together with the contents of the work slots;
        // outcomes 1 to 3 leave the item and clear only the slots.
        s.itemSplit.reset();
        emptyWorkSlots();
        break;
      case 1:
        if (s.itemSplit) {
          s.itemSplit->isLock = true;
          // The new level is read only while the item is still there. It is the last field of the
          // reply, so leaving it unread shifts nothing.
          s.itemSplit->upgrade = r.readByte();
          // Without that entry of the effect table only the animation is left out.
          if (auto effect = GameScr::efsAt(kInlayEffect)) {
            s.effUpok = effect;
            s.indexEff = 0;
          }
        }
        emptyWorkSlots();
        break;
      case 2:
      case 3: emptyWorkSlots(); break;
      default: break;
    }
  });
  // The keys and the wait dialog are seen to however the reply ended.
  ordinary("Controller.readGemInlay", [] {
    GameScr& scr = GameScr::gI();
    // The left and centre commands are dropped only while a window is painted; the key update
    // below runs in both cases.
    if (GameScr::isPaintUI()) {
      scr.left.reset();
      scr.center.reset();
    }
    scr.updateKeyBuyItemUITitle();
  });
  GameCanvas::endDlg();
}

}  // namespace qel
