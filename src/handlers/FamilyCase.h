#pragma once
// The frame of the not-map and not-login families around one case.
#include <exception>
#include <new>

#include "net/Message.h"

namespace qel {

// Runs a family's case and releases the message however it ends: an ordinary failure ends the
// case silently (what it changed stays); running out of memory passes on.
template <class F>
void runFamilyCase(Message& msg, F&& body) {
  // Cleans the message up however the case ends.
  struct Release {
    Message& msg;
    ~Release() { msg.cleanup(); }
  } release{msg};
  try {
    body();
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception&) {
    // Deliberate: the families end a failing case without a line.
  }
}

}  // namespace qel
