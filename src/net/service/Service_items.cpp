// Bag, equipment and storage item requests.
#include "net/service/Service.h"
#include "world/Item.h"

namespace qel {

// Sends item requests as plain commands that mostly name an item by its position in a list, not by
// its template. Moves between lists share a one-byte body, so the command number alone gives the
// direction: 16 takes a box slot and 17 a bag index. splitItem and giaodo go through waitEmit
// instead of emit.
void Service::useItem(int bagIndex) {
  emitByte("Service.useItem", 11, kPlain, bagIndex);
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

// Takes the item itself and sends its indexUI; needItem stands between a possibly empty pointer
// and that read.
void Service::splitItem(const ItemPtr& item) {
  waitEmit("Service.splitItem", 22, [&](ByteWriter& w) { w.writeByte(needItem(item).indexUI); });
}

void Service::throwItem(int bagIndex) {
  emitByte("Service.throwItem", -12, kPlain, bagIndex);
}

void Service::pickItem(int groundItemId) {
  emitShort("Service.pickItem", -14, kPlain, groundItemId);
}

// Both fields are needed, as the same index can occur under different typeUI values.
void Service::requestItemInfo(int typeUI, int index) {
  emit("Service.requestItemInfo", 42, kPlain, [&](ByteWriter& w) {
    w.writeByte(typeUI);
    w.writeByte(index);
  });
}

// The character id is a full int, and the index after it is one byte.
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

// No count is written here, unlike tradeItemLock, which writes one before calling the same
// writeIndexList.
void Service::giaodo(const ItemList& items) {
  waitEmit("Service.giaodo", 126, [&](ByteWriter& w) { writeIndexList(w, items); });
}

}  // namespace qel
