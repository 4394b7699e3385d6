#pragma once
// The slot's server message dispatcher: receives every inbound message (but the key) on the
// slot's reader thread, and the two failure calls of the connection.
//
// Minimal form for the network session: the entry points the session calls. The failure calls
// (Controller_connection.cpp) and the picture decoder (Controller_image.cpp) are complete.
#include <memory>

#include "net/Message.h"
#include "platform/Text.h"

namespace qel {

class Image;

class Controller {
 public:
  virtual ~Controller() = default;

  // The dispatcher entry, on the reader thread, slot lock held.
  virtual void gameAA(const MessagePtr& msg);
  // On-disconnected: a connection lost after its first 500 ms.
  virtual void fieldAD();
  // Connect-failed: a connection that could not be made, or broke within its first 500 ms.
  virtual void gameAB();

  // The picture decoder: a new picture of the encoded bytes (its texture is made at its first
  // draw), or nullptr when there are none or they do not decode. Never throws.
  static std::shared_ptr<Image> gameAA(const std::shared_ptr<const Bytes>& bytes);
};

}  // namespace qel
