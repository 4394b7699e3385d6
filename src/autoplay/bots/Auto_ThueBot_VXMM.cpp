#include "autoplay/bots/Auto_ThueBot_VXMM.h"

#include "platform/Slot.h"

namespace qel {

Auto_ThueBot_VXMMState& Auto_ThueBot_VXMM::st() {
  return Slot::current().state<Auto_ThueBot_VXMMState>();
}

void Auto_ThueBot_VXMM::resetTradeState() {
  auto& s = st();
  s.botNames.removeAllElements();
  s.botDelays.removeAllElements();
  s.isWaitingConfirmation = false;
  s.isTrading = false;
}

bool Auto_ThueBot_VXMM::confirmOrder(const std::string& name, const std::string& text) {
  auto& s = st();
  if (text.find("tối đa ") == std::string::npos || !s.isWaitingConfirmation ||
      s.botNames.size() == 0 || s.botNames.elementAt(0) != name)
    return false;
  s.isTrading = true;
  return true;
}

}  // namespace qel
