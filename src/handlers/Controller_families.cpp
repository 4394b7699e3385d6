// The cases that hand the whole message to a family or data handler.
#include "handlers/Cases.h"

namespace qel {


namespace cases {

void subCommands(Controller& c, Message& m) {
  c.gameAG(m);
}

void notLogin(Controller& c, Message& m) {
  Controller::gameAF(m);
}

void notMap(Controller& c, Message& m) {
  Controller::gameAE(m);
}

void itemDetails(Controller& c, Message& m) {
  Controller::gameAH(m);
}

void playerItemDetails(Controller& c, Message& m) {
  Controller::gameAB(m);
}

void auctionList(Controller& c, Message& m) {
  Controller::gameAC(m);
}

void gemInlay(Controller& c, Message& m) {
  Controller::gameAM(m);
}

void matchList(Controller& c, Message& m) {
  Controller::readMatchList(m);
}

void monsterData(Controller& c, Message& m) {
  switch (m.reader().readByte()) {
    case 0:
      Controller::gameAI(m);
      break;
    case 1:
      Controller::gameAJ(m);
      break;
    case 2:
      Controller::gameAL(m);
      break;
    case 3:
      Controller::gameAK(m);
      break;
    default:
      break;
  }
}

void effectData(Controller& c, Message& m) {
  switch (m.reader().readByte()) {
    case 0:
      Controller::gameAN(m);
      break;
    case 1:
      Controller::gameAO(m);
      break;
    case 2:
      Controller::gameAP(m);
      break;
    default:
      break;
  }
}

}  // namespace cases
}  // namespace qel
