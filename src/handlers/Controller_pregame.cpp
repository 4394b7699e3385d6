// The commands the pre-game screens rely on: the character list, the account message and the
// verification flags. Reader thread, slot lock held.
#include "handlers/Controller.h"
#include "host/GameCanvas.h"
#include "net/Session_ME.h"
#include "platform/RMS.h"
#include "screen/GameScr.h"
#include "ui/AccountRecords.h"
#include "ui/SelectCharScr.h"
#include "ui/SelectServerScr.h"
#include "world/SmallImage.h"

namespace qel {

void Controller::readCharList(Message& msg) {
  ByteReader& r = msg.reader();
  int count = r.readByte();  // signed: 128 and more mean none
  SelectCharScr& scr = SelectCharScr::gI();
  scr.clearList();
  scr.indexSelect = GameCanvas::st().isTouch ? -1 : 0;
  GameScr::gI();
  GameScr::readPart();
  SmallImage atlas;  // reads the atlas record
  int n = std::min(count, SelectCharScr::kSlots);
  for (int i = 0; i < n; ++i) {
    size_t k = static_cast<size_t>(i);
    int8_t gender = static_cast<int8_t>(r.readUnsignedByte());
    scr.gender[k] = gender;
    scr.name[k] = r.readUTF();
    scr.phai[k] = r.readUTF();
    scr.level[k] = r.readUnsignedByte();
    scr.parthead[k] = r.readShort();
    scr.partWp[k] = r.readShort();
    scr.partbody[k] = r.readShort();
    scr.partleg[k] = r.readShort();
    if (scr.partWp[k] == -1) scr.partWp[k] = 15;
    if (scr.partbody[k] == -1) scr.partbody[k] = gender == 0 ? 10 : 1;
    if (scr.partleg[k] == -1) scr.partleg[k] = gender == 0 ? 9 : 0;
  }
  scr.switchToMe();
  GameCanvas::endDlg();
  Session_ME::gI().characterListShown();
}

void Controller::readAccount(Message& msg) {
  ByteReader& r = msg.reader();
  std::string user = r.readUTF();
  std::string password = r.readUTF();
  AccountRecords::save(user, password);
  auto& s = SelectServerScr::st();
  s.uname = user;
  s.pass = password;
  s.unameChange.clear();
  s.passChange.clear();
}

void Controller::readVerification(Message& msg) {
  int kind = msg.reader().readByte();
  auto& c = GameCanvas::st();
  switch (kind) {
    case 0: c.isKiemduyet_info = true; break;
    case 1: c.isKiemduyet_info = false; break;
    case 2:
      c.isKiemduyet = true;
      RMS::trySaveRMS("isKiemduyet", Bytes{0});
      break;
    default:
      c.isKiemduyet = false;
      RMS::trySaveRMS("isKiemduyet", Bytes{1});
      break;
  }
}

}  // namespace qel
