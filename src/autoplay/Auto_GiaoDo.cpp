#include "autoplay/Auto_GiaoDo.h"

#include "platform/RMS.h"
#include "platform/Slot.h"

namespace qel {

Auto_GiaoDoState::Auto_GiaoDoState() {
  std::optional<std::string> text = RMS::loadRMSString("vemoSellerLists");
  if (!text || text->empty()) return;
  size_t from = 0;
  for (;;) {
    const size_t end = text->find(';', from);
    sellerAccounts.addElement(text->substr(from, end == std::string::npos ? end : end - from));
    if (end == std::string::npos) break;
    from = end + 1;
  }
}

Auto_GiaoDoState& Auto_GiaoDo::st() {
  return Slot::current().state<Auto_GiaoDoState>();
}

Auto_GiaoDo& Auto_GiaoDo::gI() {
  auto& s = st();
  if (!s.instance) s.instance = std::make_shared<Auto_GiaoDo>();
  return *s.instance;
}

}  // namespace qel
