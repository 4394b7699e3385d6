#pragma once
// The automatic re-login of a slot that lost its connection while auto-playing: on a thread of
// its own, it closes the session, waits, connects again to the last server and waits for the
// server's answers, cycle after cycle while the session's re-login flag is set.
//
// Minimal form for the network session: the connection steps of a cycle and its waits; the login
// and character requests of a cycle belong to the full runner.
namespace qel {

class Session_ME;

class Auto_ReLogin {
 public:
  explicit Auto_ReLogin(Session_ME& session) : tarnu_AA(session) {}
  void run();

  Session_ME& tarnu_AA;  // the slot's session
};

}  // namespace qel
