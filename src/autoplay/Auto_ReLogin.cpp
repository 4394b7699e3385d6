#include "autoplay/Auto_ReLogin.h"

#include "host/GameCanvas.h"
#include "host/GameMidlet.h"
#include "net/Session_ME.h"
#include "platform/Slot.h"
#include "ui/SelectServerScr.h"
#include "ui/mResources.h"

namespace qel {

namespace {
constexpr int64_t kPauseMs = 5000;
constexpr int64_t kLoginWaitMs = 10'000;
constexpr int64_t kEnterWaitMs = 5000;
}  // namespace

void Auto_ReLogin::run() {
  Session_ME& s = tarnu_AA;
  for (;;) {
    {
      SlotScope scope(s.slot());
      if (s.shuttingDown()) return;
      GameCanvas::startWaitDlgWithoutCancel(mResources::t().PLEASEWAIT);
      s.gameAB();
    }
    if (s.pauseUnlessShutdown(kPauseMs)) return;
    {
      SlotScope scope(s.slot());
      SelectServerScr::st().ipSelect = s.lastServerIndex;
      GameMidlet::st().serverLogin = s.lastServerLogin;
      s.connect(s.lastHost, s.lastPort);
    }
    s.reLoginMonitor.wait(kLoginWaitMs);
    if (s.shuttingDown()) return;
    s.reLoginMonitor.wait(kEnterWaitMs);
    SlotScope scope(s.slot());
    if (!s.isReLogin || s.shuttingDown()) return;
  }
}

}  // namespace qel
