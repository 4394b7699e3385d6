// What the slot's update asks of the slot's network session.
#include "host/GameCanvas.h"
#include "net/Session_ME.h"

namespace qel {

namespace {
// Fixed, the same in every language, as the other lost-connection text.
constexpr const char* kSilenceText = "Mất kết nối: máy chủ không phản hồi trong 5 phút.";
}  // namespace

void GameCanvas::lostConnection() {
  Session_ME::gI().handleConnectionLost();
}

void GameCanvas::checkSilence() {
  switch (Session_ME::gI().checkSilence()) {
    case Session_ME::Silence::none: return;
    case Session_ME::Silence::lost:
      // The road leaves the slot on server selection; the user learns why it went there.
      startOKDlg(kSilenceText);
      return;
    case Session_ME::Silence::connectFailed: startServerUnavailable(); return;
  }
}

void GameCanvas::checkSending() {
  Session_ME::gI().checkSending();
}

}  // namespace qel
