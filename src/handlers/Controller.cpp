#include "handlers/Controller.h"

#include "platform/GameError.h"

namespace qel {

void Controller::gameAA(const MessagePtr& msg) {
  if (!msg) return;
  guard("Controller.gameAA", [&] {
    switch (msg->command) {
      case -28:
        gameAE(*msg);
        break;
      case -29:
        gameAF(*msg);
        msg->cleanup();
        break;
      case -30:
        gameAG(*msg);
        break;
      case 100:
        readMatchList(*msg);
        break;
      case 122:
        readEffectAuto(*msg);
        break;
      case 125:
        readEffectData(*msg);
        break;
      case 118:
        readAccount(*msg);
        break;
      case 123:
        readVerification(*msg);
        break;
      default:
        break;
    }
  });
}

}  // namespace qel
