// Account, service and own-state commands: the account and moderation flags, the lucky-draw,
// alert, web and text-message windows, the dialog close, single values of the own character and
// its bag, the hidden quest, and a character leaving the map.
#include "autoplay/Auto.h"
#include "handlers/Cases.h"
#include "handlers/ServerEffects.h"
#include "host/GameCanvas.h"
#include "net/Session_ME.h"
#include "platform/GameError.h"
#include "platform/Text.h"
#include "screen/GameScr.h"
#include "ui/InfoDlg.h"
#include "ui/SelectServerScr.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"

namespace qel::cases {

namespace {
// The own bag item at the server's index; a missing slot or item is a failure.
Item& bagItem(int index) {
  return need(at(Char::gI().arrItemBag, index), "empty bag slot");
}
}  // namespace

void account(Message& m) {
  Controller::readAccount(m);
  // A temporary account ("tmpusr" and digits) keeps the screen it is on.
  if (!startsWith(SelectServerScr::st().uname.value_or(""), "tmpusr")) GameScr::gI().switchToMe();
  Session_ME::gI().reLoginMonitor.notifyAll();
}

void verification(Message& m) {
  Controller::readVerification(m);
}

void luckyDrawOrAlert(Message& m) {
  GameScr& scr = GameScr::gI();
  scr.resetButton();
  ByteReader& r = m.reader();
  std::string kind = r.readUTF();
  if (kind != "typemoi") {
    std::string text = r.readUTF();
    scr.openAlert(kind, text, false);
    return;
  }
  std::string t1 = r.readUTF();
  int n1 = r.readShort();
  std::string t2 = r.readUTF();
  int n2 = r.readShort();
  std::string t3 = r.readUTF();
  int n3 = r.readShort();
  std::string t4 = r.readUTF();
  int8_t type = r.readByte();
  std::string stake = r.readUTF();
  scr.showLuckyDraw(t1, n1, t2, n2, t3, n3, t4, stake, type);
}

void webOffer(Message& m) {
  ByteReader& r = m.reader();
  std::string first = r.readUTF();
  std::string second = r.readUTF();
  std::string link = r.readUTF();
  std::string text = r.readUTF();
  GameCanvas::gI().openWeb(first, second, link, text);
}

void smsOffer(Message& m) {
  ByteReader& r = m.reader();
  std::string first = r.readUTF();
  std::string second = r.readUTF();
  int16_t number = r.readShort();
  std::string message = r.readUTF();
  std::string text = r.readUTF();
  GameCanvas::gI().sendSms(first, second, number, message, text);
}

void closeDialog(Message& m) {
  int kind = m.reader().readByte();
  GameCanvas::endDlg();
  if (kind == 0) GameScr::gI().resetButton();
}

void hiddenQuest(Message& m) {
  GameScr::gI().hiddenQuest = m.reader().readByte();
}

void bagUpgrade(Message& m) {
  ByteReader& r = m.reader();
  int index = r.readByte();
  int upgrade = r.readByte();
  Item& item = bagItem(index);
  item.upgrade = upgrade;
  item.expires = 0;
}

void infoPanelValues(Message& m) {
  ByteReader& r = m.reader();
  int points = r.readInt();
  int first = r.readByte();
  int second = r.readByte();
  Char& shown = need(GameScr::st().currentCharViewInfo, "no character in the info panel");
  shown.pointTinhTu = points;
  shown.limitPhongLoi = first;
  shown.limitBangHoa = second;
}

void bagQuantity(Message& m) {
  ByteReader& r = m.reader();
  int index = r.readByte();
  int quantity = r.readShort();
  bagItem(index).quantity = quantity;
}

void killCounters(Message& m) {
  ByteReader& r = m.reader();
  Char& me = Char::gI();
  me.countKill = r.readUnsignedShort();
  me.countKillMax = r.readUnsignedShort();
}

void ownPosition(Message& m) {
  CharState& cs = Char::st();
  cs.ischangingMap = false;
  cs.isLockKey = false;
  ByteReader& r = m.reader();
  Char& me = Char::gI();
  me.cx = r.readShort();
  me.cy = r.readShort();
  me.cxSend = me.cx;
  me.cySend = me.cy;
}

void bagItemUsed(Message& m) {
  ByteReader& r = m.reader();
  int index = r.readByte();
  int count = 1;  // an older server sends no count
  if (r.available() >= 2) count = r.readShort();
  Char& me = Char::gI();
  Item& item = bagItem(index);
  const ItemTemplate& t = need(item.template_, "bag item without template");
  // The units taken out of the stack: the count, or the whole stack when it empties.
  const bool empties = item.quantity <= count;
  const int units = empties ? item.quantity : count;
  auto& scr = GameScr::st();
  if (t.type == ItemTemplate::kBusyTaskItem) InfoDlg::hide();
  GameScr::countPotions(t.type, -units);
  if (empties)
    me.arrItemBag[static_cast<size_t>(index)].reset();
  else
    item.quantity -= count;
  if (scr.isPaintInfoMe) GameScr::gI().setLCR();
}

void charLeaves(Message& m) {
  int id = m.reader().readInt();
  auto& list = GameScr::st().vCharInMap;
  for (int i = 0; i < list.size(); ++i) {
    std::shared_ptr<Char> ch = list.elementAt(i);
    if (!ch || ch->charID != id) continue;
    // A: an invisibility effect; B: a regular character; C: protected.
    const bool a = ch->isInvisible, b = ch->isHuman, cFlag = ch->untargetable;
    if (!a && b && !cFlag) playEffectAt(60, ch->cx, ch->cy, 1);
    if (!a && cFlag && !b) playEffectAt(141, ch->cx, ch->cy, 0);
    list.removeElementAt(i);
    Auto::charLeftMap(ch);
    Char& me = Char::gI();
    if (!b && ch->cName == me.cName) me.cloneChar.reset();
    return;
  }
}

}  // namespace qel::cases
