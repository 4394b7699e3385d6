#pragma once
// The threads of the console's runnables ("tb", "tnx"): each runs on a thread of its own, at
// most one of a kind alive per slot. A runner's thread binds its slot and its stop first thing;
// the slot's end asks every stop, wakes the waits and joins the threads outside every slot lock.
#include <functional>

namespace qel {

class Runners {
 public:
  // Starts body on a new thread of the bound slot named `kind` (a text that lives as long as
  // the program). False, and nothing started, while a runner of that kind is alive.
  static bool start(const char* kind, std::function<void()> body);
  // Whether a runner of that kind started and has not ended yet.
  static bool alive(const char* kind);
};

}  // namespace qel
