#pragma once
// The slot's server message dispatcher: receives every inbound message (but the key) on the
// slot's reader thread, and the two failure calls of the connection.
//
// Minimal form for the network session: the entry points the session calls. The failure calls
// (Controller_connection.cpp) are complete.
#include <memory>

#include "net/Message.h"

namespace qel {

class Controller {
 public:
  virtual ~Controller() = default;

  // The dispatcher entry, on the reader thread, slot lock held.
  virtual void gameAA(const MessagePtr& msg);
  // On-disconnected: a connection lost after its first 500 ms.
  virtual void fieldAD();
  // Connect-failed: a connection that could not be made, or broke within its first 500 ms.
  virtual void gameAB();
};

}  // namespace qel
