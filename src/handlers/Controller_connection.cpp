// The dispatcher's answers to a lost or failed connection.
#include "autoplay/Code.h"
#include "handlers/Controller.h"
#include "host/GameCanvas.h"
#include "net/Session_ME.h"
#include "platform/Log.h"
#include "ui/mResources.h"
#include "world/Char.h"

namespace qel {

namespace {
// Automatic reconnection takes over only while an auto-play task runs, and only for a slot in
// the game or in its re-login: one that left the game (its task kept) or never reached it has
// nothing to log in again to.
bool reconnectsByItself() {
  return Char::st().isAReConnect && Code::st().auto_ != nullptr &&
         Session_ME::gI().inGameOrReLogin();
}

// The on-disconnected text is fixed, the same in every language.
constexpr const char* kCannotConnect = "Không thể kết nối đến Máy Chủ. Hãy thử lại sau!!!";
}  // namespace

void Controller::onDisconnected() {
  printLine("Disconnected");
  GameCanvas::startOKDlg(kCannotConnect);
  if (reconnectsByItself()) {
    Session_ME::gI().handleConnectionLost();
    return;
  }
  auto& canvas = GameCanvas::st();
  canvas.isLoading = false;
  canvas.resetToLoginScrz = true;
}

void Controller::onSendStalled() {
  onDisconnected();
  GameCanvasState& canvas = GameCanvas::st();
  const std::string& why = mResources::t().sendStalledNotice;
  if (canvas.resetToLoginScrz)
    canvas.noticeAfterReset = why;
  else
    GameCanvas::startOKDlg(why);  // the automatic re-login's road has reset the slot already
}

void Controller::onConnectFailed() {
  if (reconnectsByItself()) {
    Session_ME::gI().handleConnectionLost();
    return;
  }
  GameCanvas::startServerUnavailable();
}

}  // namespace qel
