// The cases that hand the whole message to a family or data handler.
#include "handlers/Cases.h"

namespace qel {

namespace cases {

// This case needs the dispatcher object itself. The cases below call static handlers and take the
// dispatcher only to share the same signature.
void subCommands(Controller& c, Message& m) {
  c.runSubCommands(m);
}

void notLogin(Controller& c, Message& m) {
  Controller::runNotLogin(m);
}

void notMap(Controller& c, Message& m) {
  Controller::runNotMap(m);
}

void itemDetails(Controller& c, Message& m) {
  Controller::readItemDetails(m);
}

void playerItemDetails(Controller& c, Message& m) {
  Controller::readPlayerItemDetails(m);
}

void auctionList(Controller& c, Message& m) {
  Controller::readAuctionList(m);
}

void gemInlay(Controller& c, Message& m) {
  Controller::readGemInlay(m);
}

void matchList(Controller& c, Message& m) {
  Controller::readMatchList(m);
}

void monsterData(Controller& c, Message& m) {
  // Reading the selector moves the message's reader on, so each handler starts at the first field
  // after it. An unknown selector leaves the rest unread.
  switch (m.reader().readByte()) {
    case 0: Controller::readAddedMonsters(m); break;
    case 1: Controller::readAutoEffect(m); break;
    case 2: Controller::readAutoEffectPicture(m); break;
    case 3: Controller::readAutoEffectTemplate(m); break;
    default: break;
  }
}

void effectData(Controller& c, Message& m) {
  // The selector has to be read exactly once: a handler that read it again would take its first
  // field from the wrong place.
  switch (m.reader().readByte()) {
    case 0: Controller::readAttachedEffect(m); break;
    case 1: Controller::readEffectPicture(m); break;
    case 2: Controller::readEffectData(m); break;
    default: break;
  }
}

}  // namespace cases
}  // namespace qel
