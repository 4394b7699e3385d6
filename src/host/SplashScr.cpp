/*
 * Counts a slot's splash updates and, once enough have passed and the server list is no longer
 * being fetched, switches to the next screen.
 */
#include "host/SplashScr.h"

#include "host/GameCanvas.h"
#include "host/GameMidlet.h"
#include "platform/RMS.h"
#include "platform/Slot.h"

namespace qel {

SplashScrState& SplashScr::st() {
  return Slot::current().state<SplashScrState>();
}

void SplashScr::update() {
  auto& s = st();
  // The splash stays until the server list is in.
  if (s.splashScrStat >= kUpdatesBeforeHandOver && !GameMidlet::fetching()) {
    bool chosen = RMS::loadRMSByte("indLanguage") >= 0;
    GameCanvas::initGameCanvas();
    auto& c = GameCanvas::st();
    std::shared_ptr<mScreen> next = chosen ? c.selectsvScr : c.languageScr;
    need(next, "no screen after the splash").switchToMe();
  }
  // Counted after the test, so the seventh update is the first to see 6.
  ++s.splashScrStat;
}

}  // namespace qel
