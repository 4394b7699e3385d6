#pragma once
// What a session hands its inbound messages and connection failures to: the slot's dispatcher
// (handlers/Controller.h) implements it. Every call runs with the slot lock held.
#include "net/Message.h"

namespace qel {

// The receiver of a session's inbound messages and connection failures.
class MessageHandler {
 public:
  virtual ~MessageHandler() = default;
  // An inbound message (but the key), on the reader thread.
  virtual void onMessage(const MessagePtr& msg) = 0;
  // A connection lost after its first 500 ms.
  virtual void onDisconnected() = 0;
  // The same, lost because the server stopped taking the requests sent to it.
  virtual void onSendStalled() { onDisconnected(); }
  // A connection that could not be made, or broke within its first 500 ms.
  virtual void onConnectFailed() = 0;
};

}  // namespace qel
