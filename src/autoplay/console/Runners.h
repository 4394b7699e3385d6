#pragma once
// The console's runnables of one kind per slot ("tb", "tnx"): each runs on an auto-play runner
// thread of its own (startAutoRunner), and a second of a kind is refused while the first runs.
#include <functional>

namespace qel {

// The console's runners, one of a kind per slot.
class Runners {
 public:
  // Starts body on a runner thread named `kind` (a text that lives as long as the program).
  // False, and nothing started, while a runner of that kind is alive.
  static bool start(const char* kind, std::function<void()> body);
  // Whether a runner of that kind started and has not ended yet.
  static bool alive(const char* kind);
};

}  // namespace qel
