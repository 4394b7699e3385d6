#pragma once
// The screen that owns the chat line: it receives every sent line with its addressee, and the
// notice that the line was closed. The in-game screen is the only one.
#include <string>

namespace qel {

// The screen that owns the chat line.
class IChatable {
 public:
  virtual ~IChatable() = default;
  virtual void onChatFromMe(const std::string& text, const std::string& to) = 0;
  virtual void onCancelChat() = 0;
};

}  // namespace qel
