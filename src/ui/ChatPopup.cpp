#include "ui/ChatPopup.h"

#include "platform/GameError.h"
#include "platform/Slot.h"
#include "world/Char.h"

namespace qel {

ChatPopupState& ChatPopup::st() {
  return Slot::current().state<ChatPopupState>();
}

std::shared_ptr<ChatPopup> ChatPopup::addChatPopup(const std::string& text, int delay,
                                                   const std::shared_ptr<Char>& speaker) {
  Char& who = need(speaker, "speech bubble without a speaker");
  auto bubble = std::make_shared<ChatPopup>();
  bubble->says = {text};
  bubble->delay = delay;
  bubble->c = speaker;
  who.chatPopup = bubble;
  return bubble;
}

}  // namespace qel
