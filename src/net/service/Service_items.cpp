// Bag, equipment and storage item requests.
#include "net/service/Service.h"
#include "screen/GameScr.h"
#include "ui/InfoDlg.h"
#include "world/Char.h"
#include "world/Item.h"

namespace qel {

// Item template type whose use closes the in-game windows and waits behind the busy box.
static constexpr int kTypeBusyUse = 24;

void Service::useItem(int bagIndex) {
  SlotScope scope;
  emitByte("Service.useItem", 11, kPlain, bagIndex);
  const auto& bag = Char::gI().arrItemBag;
  if (bagIndex < 0 || bagIndex >= static_cast<int>(bag.size())) return;
  const auto& item = bag[static_cast<size_t>(bagIndex)];
  if (!item || !item->template_ || item->template_->type != kTypeBusyUse) return;
  GameScr::gI().resetButton();
  auto& box = InfoDlg::st();
  box.isShow = true;
  box.title = "";
  box.subtitle = "";
  box.delay = 5000;
  box.isLock = true;
}

void Service::useItemChangeMap(int bagIndex, int destination) {
  emit("Service.useItemChangeMap", 12, kPlain, [&](ByteWriter& w) {
    w.writeByte(bagIndex);
    w.writeByte(destination);
  });
}

void Service::itemBodyToBag(int bodySlot) {
  emitByte("Service.itemBodyToBag", 15, kPlain, bodySlot);
}

void Service::itemBoxToBag(int boxSlot) {
  emitByte("Service.itemBoxToBag", 16, kPlain, boxSlot);
}

void Service::itemBagToBox(int bagIndex) {
  emitByte("Service.itemBagToBox", 17, kPlain, bagIndex);
}

void Service::splitItem(const ItemPtr& item) {
  waitEmit("Service.splitItem", 22, [&](ByteWriter& w) { w.writeByte(needItem(item).indexUI); });
}

void Service::throwItem(int bagIndex) {
  emitByte("Service.throwItem", -12, kPlain, bagIndex);
}

void Service::pickItem(int groundItemId) {
  emitShort("Service.pickItem", -14, kPlain, groundItemId);
}

void Service::requestItemInfo(int typeUI, int index) {
  emit("Service.requestItemInfo", 42, kPlain, [&](ByteWriter& w) {
    w.writeByte(typeUI);
    w.writeByte(index);
  });
}

void Service::requestItemPlayer(int charId, int index) {
  emit("Service.requestItemPlayer", 94, kPlain, [&](ByteWriter& w) {
    w.writeInt(charId);
    w.writeByte(index);
  });
}

void Service::itemMonToBag(int slot) {
  emitByte("Service.itemMonToBag", 108, kPlain, slot);
}

void Service::itemMenhCachToBag(int slot) {
  emitByte("Service.itemMenhCachToBag", 120, kPlain, slot);
}

void Service::giaodo(const ItemList& items) {
  waitEmit("Service.giaodo", 126, [&](ByteWriter& w) { writeIndexList(w, items); });
}

}  // namespace qel
