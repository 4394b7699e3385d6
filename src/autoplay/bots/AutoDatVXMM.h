#pragma once
// The lucky-draw betting task: stakes once per draw, when the draw's count-down first reads the
// chosen second or less (never with less than 11 seconds left), a stake between the bounds on
// the chosen wheel, and asks for the lucky-draw information every 30 seconds.
//
// Threads: resetAuto on the window thread, update on the worker; both under the slot lock
// (update lets it go in its pause before a stake).
#include <cstdint>
#include <string>

#include "autoplay/Auto.h"

namespace qel {

// The lucky-draw betting task.
class AutoDatVXMM : public Auto {
 public:
  static constexpr int64_t kRefreshMs = 30'000;  // more than this between information requests
  static constexpr int64_t kCheckGapMs = 1001;
  static constexpr int kLeastSecondsLeft = 11;

  std::string toString() const override { return "Auto Đặt Vxmm"; }
  // The base reset, the draw unstaked, both times now, one information request.
  void resetAuto() override;
  void update() override;
  // The information request: the lucky-draw window asked for, then the wheel's menu.
  static void requestInfo();
  // The wheel byte of the information the settings' wheel is told by: 1 the normal, 0 the VIP.
  static int wantedWheel();

  bool betPlaced = false;
  int64_t lastCheckTime = 0, lastRefreshTime = 0;
};

}  // namespace qel
