#include "ui/ChatPopup.h"

#include "platform/Slot.h"

namespace qel {

ChatPopupState& ChatPopup::st() {
  return Slot::current().state<ChatPopupState>();
}

}  // namespace qel
