/*
 * Bets on the lucky draw by polling: update asks for new draw information on one timer and looks
 * at the count-down on another. The stake goes out once the remaining seconds fall into the
 * betting window, and betPlaced blocks a second one until the draw runs out.
 */
#include "autoplay/bots/AutoDatVXMM.h"

#include <algorithm>

#include "autoplay/AutoThread.h"
#include "autoplay/Code.h"
#include "autoplay/forms/FormThueBotVXMM.h"
#include "net/service/Service.h"
#include "platform/Clock.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "world/Char.h"

namespace qel {

int AutoDatVXMM::wantedWheel() {
  FormThueBotVXMM::setUp();
  return FormThueBotVXMM::st().typeControl == 0 ? 1 : 0;
}

void AutoDatVXMM::requestInfo() {
  GameScr::gI().openLuckyDraw();
  Service& svc = Service::gI();
  if (wantedWheel() == 1) {
    svc.menu(0, 0, 1, 0);
    svc.menu(0, 0, 0, 0);
  } else {
    svc.menu(0, 0, 0, 0);
    svc.menu(0, 0, 0, 0);
  }
}

void AutoDatVXMM::resetAuto() {
  SlotScope scope;
  armWithoutSkill();
  betPlaced = false;
  lastCheckTime = lastRefreshTime = Clock::now();
  requestInfo();
}

void AutoDatVXMM::update() {
  SlotScope scope;
  if (Clock::now() - lastRefreshTime > kRefreshMs) {
    requestInfo();
    lastRefreshTime = Clock::now();
  }
  if (Clock::now() - lastCheckTime < kCheckGapMs) return;
  const int wheel = wantedWheel();
  const GameScr& gs = GameScr::gI();
  // The information held is for the other wheel, so its count-down says nothing about this bet;
  // the next look comes after another gap.
  if (GameScr::st().typeVXMM != wheel) {
    lastCheckTime = Clock::now();
    return;
  }
  // With 60 seconds received at 100,000 the draw ends at 160,000; at 130,500 the division leaves
  // 29 whole seconds.
  const int64_t end = gs.timeReceiveVXMM + static_cast<int64_t>(gs.timeVXMM) * 1000;
  const int64_t rem = (end - Clock::now()) / 1000;
  if (rem <= FormThueBotVXMM::st().timeDat && rem >= kLeastSecondsLeft && !betPlaced) {
    // Set ahead of the pause, during which the slot lock is let go.
    betPlaced = true;
    autoSleep(Code::randomz(200, 500));
    const CodeState& code = Code::st();
    // A stake is never negative nor more than the own xu.
    const int64_t purse = std::max<int64_t>(0, Char::gI().xu);
    const int64_t stake = std::clamp<int64_t>(Code::randomz(code.xuMinVX, code.xuMaxVX), 0, purse);
    Service::gI().luckyDraw(100, std::to_string(stake), wheel);
  }
  // A draw whose checks skipped 1 (2, then 0) re-arms as well.
  if (rem <= 1) betPlaced = false;
  lastCheckTime = Clock::now();
}

}  // namespace qel
