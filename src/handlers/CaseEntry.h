#pragma once
// A row of a dispatch table: a command, or a family's sub-command, and the case it runs.

namespace qel {

class Message;

// A case: reads the message's payload and acts on it.
using MessageCase = void (*)(Message&);

// A signed byte code (a command, or a family's sub-command) and its case.
struct CaseEntry {
  int code;
  MessageCase run;
};

}  // namespace qel
