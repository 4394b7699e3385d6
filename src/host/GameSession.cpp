// The game's part of each slot's network session: the session is made with these hooks, which
// stop the auto-play on a close, go back to server selection on a lost connection, say whether
// the slot is in the game, run the automatic re-login and tell the connect which server was
// chosen.
#include "autoplay/Auto_ReLogin.h"
#include "autoplay/Code.h"
#include "autoplay/LockGame.h"
#include "host/GameCanvas.h"
#include "host/GameMidlet.h"
#include "net/Session_ME.h"
#include "screen/GameScr.h"
#include "ui/LoginScr.h"
#include "ui/MapScr.h"
#include "ui/SelectServerScr.h"

namespace qel {

namespace {

class GameSessionHooks final : public SessionHooks {
 public:
  void onClose() override {
    CodeState& code = Code::st();
    code.isAuto = false;
    // Every gate wait ends, the journey thread's too, whether or not the worker runs.
    LockGame::resetAllGates();
    if (code.workerThread) Code::stopWorker();
  }
  void onConnectionLost() override {
    GameCanvasState& canvas = GameCanvas::st();
    if (canvas.currentScreen != canvas.selectsvScr) GameCanvas::doResetToLoginScr();
  }
  // The in-game screen is current, or a screen reached only from it and left only back to it
  // (the world map or the verification form), or the login screen shown from the game while
  // the session still plays in the map.
  bool inGame() override {
    if (GameScr::isCurrent()) return true;
    const GameCanvasState& canvas = GameCanvas::st();
    const std::shared_ptr<mScreen>& current = canvas.currentScreen;
    if (!current) return false;
    if (current == canvas.regScr) return true;
    if (current == canvas.loginScr) return loginFromTheGame();
    const MapScrState* map = Slot::current().stateIfMade<MapScrState>();
    return map && current == map->instance;
  }
  // The login screen was shown from the game, and the session has not closed since the slot
  // entered the map: entering starts the auto-play worker, which only the session's close
  // stops. (Shown from server selection it is not in the game, whatever the session does.)
  static bool loginFromTheGame() {
    const std::shared_ptr<LoginScr> login = LoginScr::gI();
    return login && login->shownFromGame() && Code::st().isAuto;
  }
  void runReLogin(Session_ME& session) override { Auto_ReLogin(session).run(); }
  int8_t selectedServer() override { return SelectServerScr::st().ipSelect; }
  int8_t serverLogin() override { return GameMidlet::st().serverLogin; }
};

// Never destroyed: a session's thread may still ask it during the process's end.
SessionHooks* gameHooks() {
  static SessionHooks* const hooks = new GameSessionHooks();
  return hooks;
}

}  // namespace

Session_ME& Session_ME::gI() {
  return Slot::current().state<Session_ME>([]() -> void* {
    // Made first, the runner's state outlives the session, whose teardown may still wake it.
    Slot::current().state<Auto_ReLoginState>();
    return new Session_ME(gameHooks());
  });
}

}  // namespace qel
