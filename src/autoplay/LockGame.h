#pragma once
// The reply gates of the auto-play layer.
//
// Minimal form for the network session and map travel: the reset of every gate.
namespace qel {

class LockGame {
 public:
  // Clears every waiting flag and wakes every waiting thread; ends a route travel under way and
  // signals a map change.
  static void fieldBK();
};

}  // namespace qel
