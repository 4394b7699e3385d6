// Character falls, experience, experience debt, coins and yen, and a character's jump.
#include <array>
#include <string>

#include "autoplay/Code.h"
#include "handlers/Guards.h"
#include "handlers/ServerEffects.h"
#include "handlers/combat/CombatCases.h"
#include "platform/GameError.h"
#include "render/mFont.h"
#include "screen/GameScr.h"
#include "ui/InfoMe.h"
#include "ui/mResources.h"
#include "world/Char.h"

namespace qel::combat {

namespace {

// Gains from this amount up also get a line of text, unless isAOffExpNotice is set.
constexpr int64_t kLargeGain = 1'000'000;

void readFall(Char& c, ByteReader& r) {
  c.cPk = static_cast<int8_t>(r.readUnsignedByte());
  c.wdx = r.readShort();
  c.wdy = r.readShort();
}

// A gain over the own character's head, dy above its head.
void flyOverMe(const std::string& text, int dy, int style) {
  const Char& me = Char::gI();
  fly(text, me.cx, me.cy - me.ch - dy, style);
}

}  // namespace

void charFalls(Message& m) {
  ByteReader& r = m.reader();
  std::shared_ptr<Char> c = GameScr::findCharById(r.readInt());
  if (!c) return;
  c->cPk = static_cast<int8_t>(r.readUnsignedByte());
  CharState& cs = Char::st();
  // A fall of the character whose id is in aCID is flagged for the code that watches isAFocusDie.
  if (c->charID == cs.aCID) cs.isAFocusDie = true;
  c->wdx = r.readShort();
  c->wdy = r.readShort();
  Char& me = Char::gI();
  // The focus is dropped if it was on the fallen character; a focus on someone else stays.
  if (me.charFocus == c) me.charFocus.reset();
}

void ownFalls(Message& m) {
  ByteReader& r = m.reader();
  Char& me = Char::gI();
  readFall(me, r);
  // The experience is an optional tail: if it cannot be read, cEXP and the level stay as they
  // were, and the kill count below is still reset.
  quietly([&] {
    me.cEXP = r.readLong();
    GameScr::setLevel_Exp(me.cEXP, true);
  });
  me.countKill = 0;
}

void ownFallsDebt(Message& m) {
  ByteReader& r = m.reader();
  Char& me = Char::gI();
  readFall(me, r);
  // Experience falls back to the start of the current level, the sum of the table entries below
  // clevel. With entries 100, 200, 300 and clevel 2 that is 100 + 200 = 300; at clevel 0 it is 0.
  // The debt itself comes from the message.
  int64_t start = 0;
  const auto& exps = GameScr::st().exps;
  for (int i = 0; i < me.clevel; ++i) start = plus(start, at(exps, i));
  me.cEXP = start;
  me.cExpDown = r.readLong();
  GameScr::setLevel_Exp(me.cEXP, true);
}

void ownExp(Message& m) {
  const int64_t v = m.reader().readLong();
  Char& me = Char::gI();
  // Gaining experience means no debt is left, so the debt is zeroed here; paying debt off arrives
  // through ownDebtPaid instead.
  me.cExpDown = 0;
  me.cEXP = plus(me.cEXP, v);
  // Kept from before setLevel_Exp so that a change of level can be seen afterwards and effect 58
  // played.
  const int level = me.clevel;
  GameScr::setLevel_Exp(me.cEXP, true);
  if (me.clevel != level) playEffectOver(58, Char::gIPtr(), 1);
  flyOverMe("+" + std::to_string(v), 0, 2);
  if (!Code::st().isAOffExpNotice && v >= kLargeGain) {
    const TextTable& t = mResources::t();
    InfoMe::addInfo(t.youGotPrefix + " " + std::to_string(v) + " " + t.EXP, 20,
                    mFont::tahoma_7_yellow());
  }
}

void ownDebtPaid(Message& m) {
  const int64_t v = m.reader().readLong();
  Char& me = Char::gI();
  // The negation is done unsigned because negating the lowest int64_t directly would overflow. A
  // payment of 500 adds -500 to the debt.
  me.cExpDown = plus(me.cExpDown, static_cast<int64_t>(0 - static_cast<uint64_t>(v)));
  flyOverMe("+" + std::to_string(v), 0, 2);
}

void coinsForYen(Message& m) {
  const int v = m.reader().readInt();
  Char& me = Char::gI();
  me.xu = plus(me.xu, v);
  // The same amount leaves yen as enters xu. Widening before the minus keeps the lowest int from
  // overflowing.
  me.yen = plus(me.yen, -static_cast<int64_t>(v));
  flyOverMe("+" + std::to_string(v), 10, 1);
}

void yenChange(Message& m) {
  const int v = m.reader().readInt();
  Char& me = Char::gI();
  // v is signed: a negative value is a loss, and signedText shows it with its sign.
  me.yen = plus(me.yen, v);
  // The yen change after a card choice is the value won on the flipped card.
  GameScr::st().cardValue = v;
  GameScr::showCardValue();
  flyOverMe(signedText(v), 10, 1);
}

void coinsChange(Message& m) {
  const int v = m.reader().readInt();
  Char& me = Char::gI();
  me.xu = plus(me.xu, v);
  flyOverMe(signedText(v), 10, 1);
}

void charJumps(Message& m) {
  ByteReader& r = m.reader();
  Char& c = need(ownOrInMap(r.readInt()), "no such character");
  const int16_t x = r.readShort();
  const int16_t y = r.readShort();
  c.moveFast = std::array<int16_t, 3>{0, x, y};
  c.attackRecent = false;
  // A second id follows the jump and names the character to put at the target at once. It is
  // looked up anew and need not be the one that jumps.
  ordinary("Controller.onMessage 64", [&] {
    Char& put = need(ownOrInMap(r.readInt()), "no such character");
    put.cx = x;
    put.cy = y;
  });
}

}  // namespace qel::combat
