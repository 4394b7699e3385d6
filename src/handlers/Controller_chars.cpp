// Characters on the map (1, 3, 116 and -30 / -120, 25, 88), the own character's revive (-10) and
// task step (49), and the character-information reader of commands 3, 116 and -30 / -120.
#include "autoplay/Auto.h"
#include "autoplay/Auto_NTGT.h"
#include "autoplay/Auto_SellPro.h"
#include "autoplay/Code.h"
#include "autoplay/LockGame.h"
#include "handlers/Cases.h"
#include "handlers/Guards.h"
#include "handlers/ServerEffects.h"
#include "handlers/SubCases.h"
#include "net/service/Service.h"
#include "platform/Clock.h"
#include "platform/GameError.h"
#include "platform/Log.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Effect.h"
#include "world/Mob.h"
#include "world/NClass.h"
#include "world/Npc.h"
#include "world/Party.h"

namespace qel {

namespace {

// Fills a new character or overwrites one already on the map, strictly in the order of the record.
// A read that fails midway leaves the fields before it changed.
void readInfo(Char& c, ByteReader& r) {
  c.cClanName = r.readUTF();
  // The clan type is sent only after a non-empty clan name; reading it without one would shift
  // every later field.
  if (!c.cClanName.empty()) c.ctypeClan = r.readByte();
  c.isInvisible = r.readBoolean();
  c.cTypePk = r.readByte();
  c.nClass = at(GameScr::st().nClasss, r.readByte());
  c.cgender = r.readByte();
  c.head = r.readShort();
  c.cName = r.readUTF();
  c.cHP = r.readInt();
  c.cMaxHP = r.readInt();
  c.clevel = r.readUnsignedByte();
  c.wp = r.readShort();
  c.body = r.readShort();
  c.leg = r.readShort();
  int pet = r.readByte();
  // -1 asks for a default part. Body and leg depend on gender: 10 and 9 for gender 0, otherwise 1
  // and 0.
  if (c.wp == -1) c.wp = 15;
  if (c.body == -1) c.body = c.cgender == 0 ? 10 : 1;
  if (c.leg == -1) c.leg = c.cgender == 0 ? 9 : 0;
  // A pet stands 40 pixels above where the character stood before this record.
  if (pet != -1) {
    c.mobMe = std::make_shared<Mob>(-1, false, false, false, false, false, pet, 1, 0, 0, 0,
                                    static_cast<int16_t>(c.cx), static_cast<int16_t>(c.cy - 40), 4,
                                    0, false, false);
    c.mobMe->status = 5;
  } else {
    c.mobMe.reset();
  }
  c.cx = c.cxMoveLast = r.readShort();
  c.cy = c.cyMoveLast = r.readShort();
  c.eff5BuffHp = r.readShort();
  c.eff5BuffMp = r.readShort();
  // The record lists the character's effects: a refresh replaces them.
  c.vEff.removeAllElements();
  int effects = r.readByte();
  for (int i = 0; i < effects; ++i) {
    int templateNumber = r.readByte();
    int start = r.readInt();
    int length = r.readInt();
    int16_t param = r.readShort();
    auto effect = std::make_shared<Effect>(templateNumber, start, length, param);
    c.vEff.addElement(effect);
    // An effect without a template counts as type 0: it is kept but does not hide the character.
    // Types 11 and 12 can only turn the flag on, and must do so before the arrival effect below
    // tests it.
    int type = effect->template_ ? effect->template_->type : 0;
    if (type == 11 || type == 12) c.isInvisible = true;
  }
  std::shared_ptr<Char> self = c.shared_from_this();
  if (!c.isInvisible) playEffectOver(60, self, 1);
  Char& me = Char::gI();
  if (c.cHP == 0) {
    c.statusMe = 14;
    if (c.charID == me.charID) GameScr::gI().resetButton();
  }
  // The clone's id is the own id negated: 1234 has the clone -1234.
  if (c.charID == -me.charID) {
    // The own clone takes the place of the non-player character of its name.
    for (const auto& npc : GameScr::st().vNpc.snapshot()) {
      if (npc && npc->template_ && npc->template_->name == c.cName) {
        npc->statusMe = 15;
        npc->chatPopup.reset();
        break;
      }
    }
  }
  c.isNhanban = r.readBoolean();
  c.isHuman = !c.isNhanban;
  c.untargetable = r.readBoolean();
  if (c.untargetable) playEffectAt(141, c.cx, c.cy, 0);
  // A second set of parts overrides the first where it is not negative. A body sent as -1 for
  // gender 0 is 10 by now; a 25 here makes it 25, a -1 leaves 10.
  int16_t head = r.readShort(), wp = r.readShort(), body = r.readShort(), leg = r.readShort();
  if (head >= 0) c.head = head;
  if (wp >= 0) c.wp = wp;
  if (body >= 0) c.body = body;
  if (leg >= 0) c.leg = leg;
  std::vector<int16_t> parts(10);
  for (auto& p : parts) p = r.readShort();
  c.setExtraParts(parts);
  c.ID_SUSANO = r.readShort();
  // charArrives builds a new object even for a known character, so the party row must be pointed
  // at it or it would keep the old one.
  for (const auto& row : GameScr::st().vParty.snapshot()) {
    if (row && row->charId == c.charID) {
      row->c = self;
      break;
    }
  }
}

}  // namespace

// False means the record could not be read to its end. charArrives then drops the character;
// charRefreshed ignores the result and keeps what was read.
bool Controller::readCharInfo(Char& c, Message& msg) {
  return quietly([&] { readInfo(c, msg.reader()); });
}

namespace cases {

// An unknown id is dropped silently, but an empty list entry met before the match fails the search
// and prints the line.
void charWalks(Message& m) {
  ByteReader& r = m.reader();
  int id = r.readInt();
  std::shared_ptr<Char> walker;
  bool searched = quietly([&] {
    const auto& list = GameScr::st().vCharInMap;
    for (int i = 0; i < list.size() && !walker; ++i) {
      std::shared_ptr<Char> e = list.elementAt(i);
      if (need(e).charID == id) walker = e;
    }
  });
  if (!searched) {
    printLine("Char null");
    return;
  }
  if (!walker) return;
  int x = r.readShort();
  int y = r.readShort();
  // Only the last target and a move point are set; cx and cy are not written here.
  walker->cxMoveLast = x;
  walker->cyMoveLast = y;
  walker->addMovePoint(x, y);
  walker->lastUpdateTime = Clock::now();
}

// The record is read in full before the list is touched, so a failed one leaves the map as it was.
void charArrives(Message& m) {
  auto ch = std::make_shared<Char>();
  ch->charID = m.reader().readInt();
  if (!Controller::readCharInfo(*ch, m)) return;
  // A character the map already lists is replaced by its new record.
  auto& list = GameScr::st().vCharInMap;
  {
    // Held over both the search and the change, so the index found still names the same entry when
    // it is replaced.
    auto lock = list.lock();
    int at = -1;
    for (int i = 0; i < list.size() && at < 0; ++i) {
      auto e = list.elementAt(i);
      if (e && e->charID == ch->charID) at = i;
    }
    if (at >= 0) {
      Auto::charLeftMap(list.elementAt(at));
      list.setElementAt(ch, at);
    } else {
      list.addElement(ch);
    }
  }
  Auto::updateCharPK(ch);
  Char& me = Char::gI();
  // The clone is recognised by the own name on a non-human character, the escort below by the
  // negated id; one arrival can be both.
  if (!ch->isHuman && ch->cName == me.cName) {
    me.cloneChar = ch;
    LockGame::releaseArrival();
  }
  if (ch->charID == -me.charID) me.escortChar = ch;
  if (Code::isLeader(ch->cName)) Service::gI().addParty(ch->cName);
  // The own character stops here, so it gets neither the price list nor the automatic message.
  if (ch->charID == me.charID) return;
  // With no task running, both casts give null and nothing is sent.
  const std::shared_ptr<Auto>& task = Code::st().auto_;
  // A newcomer gets the shop's price list.
  if (std::dynamic_pointer_cast<Auto_SellPro>(task) && Auto_SellPro::st().priceListToNewcomers)
    Auto_SellPro::sendPriceList(ch->cName);
  if (std::dynamic_pointer_cast<Auto_NTGT>(task) && Auto_NTGT::st().autoMsg)
    Auto_NTGT::gI().queueAutoMessage(ch->cName);
}

// Updates the listed object in place, so whoever holds it sees the new values.
void charRefreshed(Message& m) {
  std::shared_ptr<Char> ch = GameScr::findCharById(m.reader().readInt());
  if (ch) Controller::readCharInfo(*ch, m);
}

// All four values of an entry are read before the lookup, so an unknown id is skipped without
// misaligning the next entry.
void charsPlaced(Message& m) {
  ByteReader& r = m.reader();
  int n = r.readByte();
  for (int i = 0; i < n; ++i) {
    int id = r.readInt();
    int x = r.readShort();
    int y = r.readShort();
    int hp = r.readInt();
    std::shared_ptr<Char> ch = GameScr::findCharById(id);
    if (!ch) continue;
    ch->cx = x;
    ch->cy = y;
    ch->cHP = hp;
    ch->lastUpdateTime = Clock::now();
  }
}

// The message brings only id and position; health and mana are refilled from the maximums already
// held.
void charRevived(Message& m) {
  ByteReader& r = m.reader();
  int id = r.readInt();
  std::shared_ptr<Char> ch = GameScr::findCharInMap(id);
  if (!ch) return;
  ch->cHP = ch->cMaxHP;
  ch->cMP = ch->cMaxMP;
  ch->cx = r.readShort();
  ch->cy = r.readShort();
  ch->reviveInPlace();
}

void charRevivedOwn(Message& m) {
  Char& me = Char::gI();
  // Either value being non-zero marks a waiting position: 0 and 300 moves the character to (0,
  // 300). Clearing both makes it count once.
  if (me.wdx != 0 || me.wdy != 0) {
    me.cx = me.wdx;
    me.cy = me.wdy;
    me.wdy = 0;
    me.wdx = 0;
  }
  me.reviveInPlace();
}

void taskStepDone(Message& m) {
  // The step number goes up first, so finishTaskStep runs with the new one.
  ++Char::gI().ctaskId;
  Char::finishTaskStep();
}

}  // namespace cases

namespace sub {

void charRefreshedAll(Message& m) {
  printLine("PLAYER LOAD ALL");
  cases::charRefreshed(m);
}

}  // namespace sub
}  // namespace qel
