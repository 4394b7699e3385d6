#pragma once
// The reader of command 117's sub-commands (first byte -1): a character's five pet item slots,
// a character's pet monster, and a count-down icon. One per slot.
#include <memory>

#include "net/Message.h"

namespace qel {

class Readmsg;

// The slot's reader of command 117 (Readmsg::gI()).
struct ReadmsgState {
  std::shared_ptr<Readmsg> instance;
};

// The reader of command 117's sub-commands.
class Readmsg {
 public:
  static Readmsg& gI();

  // Reads the sub byte and its branch; another value does nothing. A failure ends the branch
  // (printed for the pet monster only) and never reaches the dispatcher.
  void readSubCommand(Message& msg);
};

}  // namespace qel
