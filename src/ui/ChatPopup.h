#pragma once
// Speech bubbles over characters, and the multi-line popup that shows its lines page by page.
//
// Minimal form for the shell: the current multi-line popup and its next-line command.
#include <memory>

#include "ui/Command.h"

namespace qel {

class ChatPopup;

struct ChatPopupState {
  std::shared_ptr<ChatPopup> currentMultilineChatPopup;
};

class ChatPopup {
 public:
  static ChatPopupState& st();

  std::shared_ptr<Command> cmdNextLine;
};

}  // namespace qel
