#pragma once
// The slot's auto-play state: the worker's running flag and thread, and the current task.
//
// Minimal form for the network session: the fields the session reads and writes.
#include <memory>
#include <thread>

namespace qel {

class Auto;

struct CodeState {
  bool isAuto = false;                    // the worker's running flag
  std::shared_ptr<std::jthread> fieldCB;  // the worker thread; a stop request interrupts it
  std::shared_ptr<Auto> auto_;            // the current task, or none
};

class Code {
 public:
  static CodeState& st();
};

}  // namespace qel
