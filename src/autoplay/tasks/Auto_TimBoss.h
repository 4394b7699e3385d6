#pragma once
// The boss finder: a runnable that looks for bosses on a thread of its own, one per slot.
//
// Least form: it waits until its thread is stopped (the slot's end).
namespace qel {

class Auto_TimBoss {
 public:
  // Starts a finder on a thread of its own. While the slot's finder runs none is started (one
  // line on standard output) and the answer is false.
  static bool start();
  void run();
};

}  // namespace qel
