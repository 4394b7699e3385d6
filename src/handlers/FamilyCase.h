#pragma once
// The frame of the three families (not-map, not-login, sub-command) around one case.
#include <exception>
#include <new>

#include "handlers/CaseIndex.h"
#include "net/Message.h"

namespace qel {

// Reads the signed sub-command byte and runs its case from the family's table (a sub-command
// without a row does nothing), then releases the message however the case ends: an ordinary
// failure ends the case silently (what it changed stays); running out of memory passes on.
inline void runFamily(Message& msg, const CaseIndex& cases) {
  // Cleans the message up however the case ends.
  struct Release {
    Message& msg;
    ~Release() { msg.cleanup(); }
  } release{msg};
  try {
    if (MessageCase run = cases[msg.reader().readByte()]) run(msg);
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception&) {
    // Deliberate: the families end a failing case without a line.
  }
}

}  // namespace qel
