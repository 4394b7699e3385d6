#pragma once
// The chat input line, one per slot.
//
// Minimal form for the shell: the shown flag and the line's soft-key commands.
#include <memory>

#include "ui/Command.h"

namespace qel {

class ChatTextField;

struct ChatTextFieldState {
  std::shared_ptr<ChatTextField> instance;
};

class ChatTextField {
 public:
  static ChatTextFieldState& st();
  // The slot's chat line, made on first use.
  static ChatTextField& gI();

  bool isShow = false;
  std::shared_ptr<Command> left, center, right;
};

}  // namespace qel
