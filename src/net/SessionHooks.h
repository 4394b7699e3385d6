#pragma once
// What a session asks of the game above it: the game (host/GameSession.cpp) makes each slot's
// session with its hooks. Every call runs with the slot lock held.
#include <cstdint>

namespace qel {

class Session_ME;

// The game's part of a session's close, lost connection and connect.
class SessionHooks {
 public:
  virtual ~SessionHooks() = default;
  // The session is closing: the slot's auto-play stops, its gate waits end.
  virtual void onClose() = 0;
  // The connection was lost: the slot goes back to server selection (unless it is current).
  virtual void onConnectionLost() = 0;
  // The slot is in the game (its in-game screen, or a screen opened from it while it still plays
  // in the map), so that a connection it loses is one to come back from by the automatic
  // re-login, not a connect that never completed.
  virtual bool inGame() = 0;
  // The automatic re-login's cycles, on the runner's own thread.
  virtual void runReLogin(Session_ME& session) = 0;
  // The server chosen on server selection and the login byte, remembered with each connection.
  virtual int8_t selectedServer() = 0;
  virtual int8_t serverLogin() = 0;
};

}  // namespace qel
