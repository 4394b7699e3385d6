// The not-login family (command -29): its frame, its table of sub-commands and its two cases.
// Reader thread, slot lock held.
#include "handlers/Controller.h"
#include "handlers/FamilyCase.h"
#include "host/GameCanvas.h"
#include "net/SendSMS.h"
#include "platform/Log.h"
#include "platform/RMS.h"
#include "ui/Command.h"

namespace qel {

namespace {

// -124, a text message to send: hands it to SendSMS.
void sendSms(Message& msg) {
  ByteReader& r = msg.reader();
  printLine("SEND SMS");
  std::string number = r.readUTF();
  std::string text = r.readUTF();
  auto listener = GameCanvas::st().instance;
  auto sent = std::make_shared<Command>("", listener, 88825);
  auto failed = std::make_shared<Command>("", listener, 88826);
  SendSMS::send(text, "sms://" + number, sent, failed);
}

// 2, the stored game data forgotten.
void deleteGameData(Message&) {
  RMS::deleteGameDataRecords();
}

}  // namespace

const std::vector<CaseEntry>& Controller::notLoginCases() {
  static const std::vector<CaseEntry> list = {
      {-124, sendSms},
      {2, deleteGameData},
  };
  return list;
}

void Controller::runNotLogin(Message& msg) {
  static const CaseIndex cases(notLoginCases());
  runFamily(msg, cases);
}

}  // namespace qel
