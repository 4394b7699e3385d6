// Trade requests.
#include "net/service/Service.h"
#include "world/Item.h"

namespace qel {

void Service::tradeInvite(int charId) {
  emitInt("Service.tradeInvite", 43, kPlain, charId);
}

void Service::acceptInviteTrade(int charId) {
  emitInt("Service.acceptInviteTrade", 44, kPlain, charId);
}

void Service::tradeItemLock(int coins, const ItemList& items) {
  emit("Service.tradeItemLock", 45, kPlain, [&](ByteWriter& w) {
    int count = 0;
    for (const auto& it : items)
      if (it) ++count;
    // The count is one signed byte; a larger offer cannot be told to the server.
    if (count > 127) throw GameError("trade offer of " + std::to_string(count) + " items");
    w.writeInt(coins);
    w.writeByte(count);
    writeIndexList(w, items);
  });
}

void Service::tradeAccept() {
  emit("Service.tradeAccept", 46);
}
void Service::cancelInviteTrade() {
  emit("Service.cancelInviteTrade", 56);
}
void Service::cancelTrade() {
  emit("Service.cancelTrade", 57);
}

}  // namespace qel
