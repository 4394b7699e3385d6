// The not-login family (command -29). Reader thread, slot lock held.
#include "handlers/Controller.h"
#include "handlers/FamilyCase.h"
#include "host/GameCanvas.h"
#include "net/SendSMS.h"
#include "platform/Log.h"
#include "platform/RMS.h"
#include "ui/Command.h"

namespace qel {

void Controller::runNotLogin(Message& msg) {
  runFamilyCase(msg, [&] {
    ByteReader& r = msg.reader();
    int sub = r.readByte();
    if (sub == -124) {
      printLine("SEND SMS");
      std::string number = r.readUTF();
      std::string text = r.readUTF();
      auto listener = GameCanvas::st().instance;
      auto sent = std::make_shared<Command>("", listener, 88825);
      auto failed = std::make_shared<Command>("", listener, 88826);
      SendSMS::send(text, "sms://" + number, sent, failed);
    } else if (sub == 2) {
      RMS::deleteGameDataRecords();
    }
  });
}

}  // namespace qel
