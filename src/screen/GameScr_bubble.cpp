// The auto-play layer's feedback bubble over the own character.
#include "screen/GameScr.h"
#include "ui/ChatPopup.h"
#include "world/Char.h"

namespace qel {

void GameScr::showOwnBubble(const std::string& text) {
  ChatPopup::addChatPopup(text, 1000, Char::gIPtr());
}

}  // namespace qel
