#include "ui/ChatTextField.h"

#include "platform/Slot.h"

namespace qel {

ChatTextFieldState& ChatTextField::st() {
  return Slot::current().state<ChatTextFieldState>();
}

ChatTextField& ChatTextField::gI() {
  auto& s = st();
  if (!s.instance) s.instance = std::make_shared<ChatTextField>();
  return *s.instance;
}

}  // namespace qel
