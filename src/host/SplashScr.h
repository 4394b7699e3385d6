#pragma once
// The splash screen: shown at a slot's start, it hands over to the language screen on the first
// run and to server selection afterwards, on its seventh update.
#include "host/mScreen.h"

namespace qel {

// The splash screen's update count, one per slot (SplashScr::st()).
struct SplashScrState {
  int splashScrStat = 0;  // updates so far
};

// The splash screen.
class SplashScr : public mScreen {
 public:
  static constexpr int kUpdatesBeforeHandOver = 6;
  static SplashScrState& st();

  void update() override;
};

}  // namespace qel
