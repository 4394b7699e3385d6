#pragma once
// The automatic re-login of a slot that lost its connection while auto-playing. The session's
// lost-connection road starts it on a thread of its own, one per slot at most. Each cycle shows
// the wait dialog, closes the session, pauses, connects again to the last server, logs in with
// the slot's stored account, waits for the character list, chooses the first character and
// waits for the map entry; the runner ends once the slot is back in the game, the re-login is
// called off (the session's re-login flag is clear) or the server's list holds no character,
// else it starts another cycle.
//
// Waits: on the session's re-login monitor, through SlotMonitor::waitPast, so that a wake given
// before a wait begins (a quick character list, a further loss) ends that wait at once; a
// session shutdown ends every wait at once and the runner with it. The slot lock is held for
// every step and released during the waits.
#include <cstdint>

namespace qel {

class Session_ME;

// What the slot's runner is doing, for diagnostics and tests; written under the slot lock.
struct Auto_ReLoginState {
  enum class Step { none, pause, awaitList, awaitEntry };
  Step step = Step::none;
  int cycles = 0;  // cycles begun by runners of this slot
};

// The automatic re-login of a slot that lost its connection.
class Auto_ReLogin {
 public:
  static constexpr int64_t kPauseMs = 5000;
  static constexpr int64_t kListWaitMs = 10'000;
  static constexpr int64_t kEntryWaitMs = 5000;
  // The client version text the re-login sends (the pre-game screens send their own).
  static constexpr const char* kVersion = "2.4.0";

  static Auto_ReLoginState& st();

  explicit Auto_ReLogin(Session_ME& session) : session(session) {}
  // The runnable: cycles until the slot is back in the game, the flag is cleared, the session
  // shuts down or the server's character list holds no character (the session then stays open
  // on the screen the list showed). A failure to get in (no stored account, no list and none
  // kept to choose from) closes the session and ends it; the failure reaches the thread's
  // boundary, which prints it.
  void run();

  Session_ME& session;  // the slot's session

 private:
  // One cycle, steps 1 to 7; false when the runner ends: the session shut down meanwhile, or the
  // account has no character.
  bool cycle(uint64_t& seen);
};

}  // namespace qel
