#pragma once
// Speech bubbles over characters, and the multi-line popup that shows its lines page by page.
//
// Minimal form for the shell and the dialog answers: the current multi-line popup and its
// next-line command; a bubble's text, delay and speaker.
#include <memory>
#include <string>
#include <vector>

#include "ui/Command.h"

namespace qel {

class Char;
class ChatPopup;

struct ChatPopupState {
  std::shared_ptr<ChatPopup> currentMultilineChatPopup;
};

class ChatPopup {
 public:
  static ChatPopupState& st();

  // A new bubble with the text over the speaker for `delay` frames; it replaces the speaker's
  // current bubble.
  static std::shared_ptr<ChatPopup> addChatPopup(const std::string& text, int delay,
                                                 const std::shared_ptr<Char>& speaker);

  std::shared_ptr<Command> cmdNextLine;
  std::vector<std::string> says;
  int delay = 0;
  std::weak_ptr<Char> c;  // the speaker, which holds its bubble
};

}  // namespace qel
