// What the slot's update asks of the slot's network session.
#include "host/GameCanvas.h"
#include "net/Session_ME.h"

namespace qel {

void GameCanvas::lostConnection() {
  Session_ME::gI().gameAD();
}

void GameCanvas::checkSilence() {
  Session_ME::gI().checkSilence();
}

}  // namespace qel
