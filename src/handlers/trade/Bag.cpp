// The own bag, box and money: items arriving, more of a stack, emptied slots, item use, the
// money after a purchase, a sale's result and the storage box; and the steps the other item
// cases share.
#include "autoplay/LockGame.h"
#include "handlers/Guards.h"
#include "handlers/trade/ItemRecord.h"
#include "handlers/trade/TradeCases.h"
#include "host/GameCanvas.h"
#include "platform/GameError.h"
#include "screen/GameScr.h"
#include "ui/InfoDlg.h"
#include "ui/InfoMe.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/ItemTemplates.h"

namespace qel::trade {

namespace {

constexpr int kSilentType = 20;  // arrives without a notice

// An optional amount at the end of a message: 1 when it cannot be read.
template <class Read>
int optionalAmount(Read read) {
  int a = 1;
  quietly([&] { a = read(); });
  return a;
}

// Counters of an item received into the bag: the potions and the flip tickets.
void countReceived(const Item& item, int amount) {
  GameScr::countPotions(ItemRecord::type(item), amount);
  if (item.template_->id == ItemTemplate::kFlipTicket) GameScr::st().numSprinLeft += amount;
}

// The notice of an item received, or its name in the received goods while trading. False when
// nothing was posted (trade window open, or a silent type).
bool noticeReceived(const Item& item) {
  const ItemTemplate& t = *item.template_;
  if (GameScr::st().isPaintTrade) {
    addReceivedGoods(t.name);
    return false;
  }
  if (t.type == kSilentType) return false;
  InfoMe::addNotice(mResources::t().youGotPrefix + " " + t.name);
  return true;
}

}  // namespace

void addReceivedGoods(const std::string& name) {
  std::string& text = GameScr::gI().tradeItemName;
  text = text.empty() ? name : text + ", " + name;
}

void startResultAnimation() {
  auto& s = GameScr::st();
  s.effUpok = GameScr::efsAt(53);
  s.indexEff = 0;
}

void clearSoftKeys() {
  GameScr& gs = GameScr::gI();
  gs.left.reset();
  gs.center.reset();
}

void bagItemArrives(Message& m) {
  ByteReader& in = m.reader();
  const int s = in.readByte();
  std::shared_ptr<Item>& slot = at(Char::gI().arrItemBag, s);
  slot = ItemRecord::fresh(Item::kBagUI, s);
  Item& item = *slot;
  ItemRecord::readTemplate(in, item);
  item.isLock = in.readBoolean();
  if (ItemRecord::hasUpgrade(item)) item.upgrade = in.readByte();
  item.isExpires = in.readBoolean();
  item.quantity = optionalAmount([&] { return in.readUnsignedShort(); });
  countReceived(item, item.quantity);
  if (noticeReceived(item)) LockGame::releaseSell();
}

void bagItemMore(Message& m) {
  ByteReader& in = m.reader();
  const int s = in.readUnsignedByte();
  Item& item = need(at(Char::gI().arrItemBag, s), "empty bag slot");
  ItemRecord::type(item);
  const int a = optionalAmount([&] { return in.readShort(); });
  item.quantity += a;
  countReceived(item, a);
  GameCanvas::endDlg();
  noticeReceived(item);
}

void bagSlotEmptied(Message& m) {
  const int s = m.reader().readByte();
  std::shared_ptr<Item>& slot = at(Char::gI().arrItemBag, s);
  const Item& item = need(slot, "empty bag slot");
  GameScr::countPotions(ItemRecord::type(item), -item.quantity);
  slot.reset();
  if (GameScr::isPaintUI())
    clearSoftKeys();
  else
    GameScr::gI().resetButton();
}

void bagItemUsed(Message& m) {
  ByteReader& in = m.reader();
  const int s = in.readByte();
  Char& me = Char::gI();
  // An empty slot has nothing to hide nor to put to use; the values still follow.
  if (const std::shared_ptr<Item> item = at(me.arrItemBag, s)) {
    if (ItemRecord::type(*item) == ItemTemplate::kBusyTaskItem) InfoDlg::hide();
    me.equipBagItem(s);
  }
  me.readSpeedHpMp(m);
  me.eff5BuffHp = in.readShort();
  me.eff5BuffMp = in.readShort();
  GameScr::gI().setLCR();
  LockGame::releaseItemUse();
}

void moneyAfterBuy(Message& m) {
  ByteReader& in = m.reader();
  Char& me = Char::gI();
  me.xu = in.readInt();
  me.yen = in.readInt();
  me.luong = in.readInt();
  LockGame::releaseBuy();
  GameCanvas::endDlg();
}

void saleResult(Message& m) {
  ByteReader& in = m.reader();
  const int s = in.readByte();
  Char& me = Char::gI();
  std::shared_ptr<Item>& slot = at(me.arrItemBag, s);
  me.yen = in.readInt();
  Item& item = need(slot, "empty bag slot");
  ItemRecord::type(item);
  const int a = optionalAmount([&] { return in.readShort(); });
  item.quantity -= a;
  GameScr::countPotions(ItemRecord::type(item), -a);
  // The slot the stack was sold from empties, whatever its own place says.
  if (item.quantity < 1) slot.reset();
  if (GameScr::isPaintUI()) {
    clearSoftKeys();
    GameScr::gI().updateCommandForUI();
  }
  GameCanvas::endDlg();
  LockGame::releaseSell();
}

void storageBox(Message& m) {
  ByteReader& in = m.reader();
  Char& me = Char::gI();
  me.xuInBox = in.readInt();
  const int n = in.readUnsignedByte();
  me.arrItemBox = ItemArray(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const int16_t id = in.readShort();
    if (id == -1) continue;
    std::shared_ptr<Item>& slot = me.arrItemBox[static_cast<size_t>(i)];
    slot = ItemRecord::fresh(Item::kBoxUI, i);
    Item& item = *slot;
    item.template_ = ItemTemplates::get(id);
    item.isLock = in.readBoolean();
    if (ItemRecord::hasUpgrade(item)) item.upgrade = in.readByte();
    item.isExpires = in.readBoolean();
    item.quantity = in.readShort();
  }
  LockGame::releaseSell();
}

}  // namespace qel::trade
