#include "autoplay/Auto_ReLogin.h"

#include "host/GameCanvas.h"
#include "host/GameMidlet.h"
#include "net/Session_ME.h"
#include "net/service/Service.h"
#include "platform/GameError.h"
#include "platform/Log.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "ui/SelectCharScr.h"
#include "ui/SelectServerScr.h"

namespace qel {

using Step = Auto_ReLoginState::Step;

Auto_ReLoginState& Auto_ReLogin::st() {
  return Slot::current().state<Auto_ReLoginState>();
}

void Auto_ReLogin::run() {
  Session_ME& s = session;
  SlotScope scope(s.slot());
  // However the runner ends, the slot is left without one, so that a later loss starts another.
  struct Ended {
    Session_ME& s;
    ~Ended() {
      s.isReLogin = false;
      s.reLoginRunning = false;
      st().step = Step::none;
    }
  } ended{s};
  // Wakes given from the start on count: the first wait ends at once for one that came early.
  uint64_t seen = s.reLoginMonitor.generation();
  try {
    for (;;) {
      if (!cycle(seen)) return;
      if (!s.isReLogin || GameScr::isCurrent()) return;
    }
  } catch (...) {
    // Nothing is left to answer on the connection this cycle opened: it goes with the runner.
    s.close();
    throw;
  }
}

bool Auto_ReLogin::cycle(uint64_t& seen) {
  Session_ME& s = session;
  Auto_ReLoginState& state = st();
  auto stop = [&s] { return s.shuttingDown(); };
  if (stop()) return false;
  ++state.cycles;

  GameCanvas::startWaitDlgWithoutCancel();
  s.close();
  state.step = Step::pause;
  if (s.pauseUnlessShutdown(kPauseMs)) return false;

  SelectServerScrState& account = SelectServerScr::st();
  if (!account.uname) throw GameError("re-login without a stored account");
  account.ipSelect = s.lastServerIndex;
  GameMidlet::st().serverLogin = s.lastServerLogin;
  const uint64_t listsBefore = s.characterLists;
  s.connect(s.lastHost, s.lastPort);
  Service::gI().login(*account.uname, account.pass, kVersion);
  state.step = Step::awaitList;
  s.reLoginMonitor.waitPast(seen, kListWaitMs, stop);
  if (stop()) return false;

  const std::optional<std::string>& first = SelectCharScr::gI().name[0];
  if (!first) {
    if (s.characterLists == listsBefore) throw GameError("re-login: no character list came");
    // The server let the slot in with no character: the screen its list showed is the player's,
    // on this connection, as after a login by hand.
    printLine("re-login: the account has no character");
    return false;
  }
  Service::gI().selectCharToPlay(*first);
  state.step = Step::awaitEntry;
  s.reLoginMonitor.waitPast(seen, kEntryWaitMs, stop);
  state.step = Step::none;
  return !stop();
}

}  // namespace qel
