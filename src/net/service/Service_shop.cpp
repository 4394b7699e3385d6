// Shop and market requests.
#include "net/service/Service.h"
#include "platform/Log.h"
#include "world/Item.h"

namespace qel {

// Builds and sends the purchase message shared by buyItem and buyItemNoWait, which differ in the
// wrapper that runs it, waitRequest or request. Sales and auctions build their own messages.
// Quantities are optional trailing fields, so the length of the body varies.
void Service::buildBuyItem(int typeUI, int index, int quantity) {
  auto m = newMessage(13, kPlain);
  auto& w = m->writer();
  w.writeByte(typeUI);
  w.writeByte(index);
  // One piece is the default: the quantity goes out only for two or more.
  if (quantity >= 2) w.writeShort(quantity);
  send(m);
}

void Service::buyItem(int typeUI, int index, int quantity) {
  waitRequest("Service.buyItem", [&] { buildBuyItem(typeUI, index, quantity); });
}

void Service::buyItemNoWait(int typeUI, int index, int quantity) {
  request("Service.buyItemNoWait", [&] { buildBuyItem(typeUI, index, quantity); });
}

void Service::saleItem(int bagIndex, int quantity) {
  waitEmit("Service.saleItem", 14, [&](ByteWriter& w) {
    w.writeByte(bagIndex);
    // As in buying, the field is left out below two, so 1, 0 and negative values all send just the
    // index. It is an int here but a short in buildBuyItem.
    if (quantity >= 2) w.writeInt(quantity);
  });
}

void Service::sendToSaleItem(const ItemPtr& item, int price) {
  emit("Service.sendToSaleItem", 102, kPlain, [&](ByteWriter& w) {
    w.writeByte(needItem(item).indexUI);
    w.writeInt(price);
  });
}

void Service::requestItemAuction(int id) {
  emitInt("Service.requestItemAuction", 104, kPlain, id);
}

// Built by hand so that the line is printed after send, and not if building or sending throws.
void Service::buyItemAuction(int id) {
  request("Service.buyItemAuction", [&] {
    auto m = newMessage(105, kPlain);
    m->writer().writeInt(id);
    send(m);
    printLine("BuyitemSW");
  });
}

}  // namespace qel
