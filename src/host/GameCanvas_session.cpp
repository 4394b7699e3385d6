// What the slot's update asks of the slot's network session.
#include "host/GameCanvas.h"

namespace qel {

// The network session is not part of the client yet: no slot is ever connected.
void GameCanvas::lostConnection() {}
void GameCanvas::checkSilence() {}

}  // namespace qel
