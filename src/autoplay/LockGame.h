#pragma once
// The reply gates of the auto-play layer.
//
// Minimal form for the network session: the reset of every gate.
namespace qel {

class LockGame {
 public:
  // Clears every waiting flag and wakes every waiting thread.
  static void fieldBK();
};

}  // namespace qel
