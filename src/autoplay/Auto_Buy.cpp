#include "autoplay/Auto_Buy.h"

#include "autoplay/Code.h"
#include "net/service/Service.h"
#include "platform/Slot.h"

namespace qel {

Auto_BuyState& Auto_Buy::st() {
  return Slot::current().state<Auto_BuyState>();
}

Auto_Buy& Auto_Buy::gI() {
  auto& s = st();
  if (!s.instance) s.instance = std::make_shared<Auto_Buy>();
  return *s.instance;
}

bool Auto_Buy::hasAnyBuyItem() {
  return !st().buyList.empty();
}

void Auto_Buy::InviteTrade(const std::string& name, int charId) {
  if (hasAnyBuyItem()) {
    Service::gI().acceptInviteTrade(charId);
    return;
  }
  Service::gI().cancelInviteTrade();
  Service::gI().chatPrivate(name, kNothingToBuy);
}

void Auto_Buy::TradeCommand(const std::string& name, const std::string& text) {
  Code::noteHook("Auto_Buy.TradeCommand:" + name + ":" + text);
}

}  // namespace qel
