// Duels and hunts between players.
#include <string>

#include "autoplay/Auto.h"
#include "handlers/Guards.h"
#include "handlers/combat/CombatCases.h"
#include "platform/GameError.h"
#include "platform/TarnuUtil.h"
#include "render/mFont.h"
#include "screen/GameScr.h"
#include "ui/InfoMe.h"
#include "ui/mResources.h"
#include "world/Char.h"

namespace qel::combat {

namespace {

// Written to testCharId and killCharId when a duel or hunt ends, so neither field names an
// opponent any more.
constexpr int kNone = -9999;
// Duel marks: the loser's, the winner's, and both when nobody won.
constexpr int8_t kLost = 29, kWon = 89, kEven = 59;

// Leaves at most one kind of focus: the monster, NPC and item focus are dropped before the
// character is set. A null c, from an id that is not in the map, therefore leaves no focus at all.
void focusOn(const std::shared_ptr<Char>& c) {
  Char& me = Char::gI();
  me.npcFocus.reset();
  me.mobFocus.reset();
  me.itemFocus.reset();
  me.charFocus = c;
}

// Undoes the save made in duelStarts. With a last focus of 7 and an opponent 12, the duel holds
// cPreFocusID 7 and cLastFocusID 12; afterwards they are -1 and 7. With nothing saved, the last
// focus becomes -1.
void restoreFocusIds() {
  GameScr& s = GameScr::gI();
  if (s.cPreFocusID >= 0) {
    s.cLastFocusID = s.cPreFocusID;
    s.cPreFocusID = -1;
  } else {
    s.cLastFocusID = -1;
  }
}

// The notice naming the other duelist; none when that one has left the map.
void duelNotice(const std::string& text, const std::shared_ptr<Char>& other) {
  if (other) InfoMe::addNotice(TarnuUtil::replace(text, "#", other->cName));
}

// Clears both sides of the pairing. The opponent may be null once it has left the map; the own
// side is still cleared.
void endOwnDuel(const std::shared_ptr<Char>& other) {
  Char& me = Char::gI();
  me.testCharId = kNone;
  me.charFocus.reset();
  restoreFocusIds();
  if (other) other->testCharId = kNone;
}

void setMark(const std::shared_ptr<Char>& c, int8_t mark) {
  if (c) c->blinkCountdown = mark;
}

}  // namespace

void duelStarts(Message& m) {
  ByteReader& r = m.reader();
  const int a = r.readInt();
  const int b = r.readInt();
  Char& me = Char::gI();
  if (me.charID == a || me.charID == b) {
    const int other = me.charID == a ? b : a;
    // While a duel runs, each duelist's testCharId holds the other's charID.
    me.testCharId = other;
    focusOn(GameScr::findCharById(other));
    need(me.charFocus, "duelist not in the map").testCharId = me.charID;
    GameScr& s = GameScr::gI();
    // The old focus id must be saved before the next line overwrites it, or restoreFocusIds would
    // bring back the opponent.
    s.cPreFocusID = s.cLastFocusID;
    s.cLastFocusID = other;
    Char::st().isManualFocus = true;
    return;
  }
  // Seen by a bystander: the two are paired with each other, and the own focus stays as it is.
  need(GameScr::findCharById(a), "duelist not in the map").testCharId = b;
  need(GameScr::findCharById(b), "duelist not in the map").testCharId = a;
}

// The third number h decides the outcome. From 1 up it is the HP the loser is left with, and the
// marks are kLost and kWon; below 1 nobody won, both get kEven and no HP changes. Either duelist
// may be null here, so each is checked before use.
void duelEnds(Message& m) {
  ByteReader& r = m.reader();
  const int loserId = r.readInt();
  const int winnerId = r.readInt();
  const int h = r.readInt();
  const TextTable& t = mResources::t();
  std::shared_ptr<Char> me = Char::gIPtr();
  if (me->charID == loserId) {
    std::shared_ptr<Char> winner = GameScr::findCharById(winnerId);
    if (h >= 1) {
      duelNotice(t.duelLostNotice, winner);
      me->cHP = h;
      setMark(me, kLost);
      setMark(winner, kWon);
    } else {
      setMark(winner, kEven);
      setMark(me, kEven);
      duelNotice(t.duelOverNotice, winner);
    }
    endOwnDuel(winner);
  } else if (me->charID == winnerId) {
    std::shared_ptr<Char> loser = GameScr::findCharById(loserId);
    if (h >= 1) {
      if (loser) {
        loser->cHP = h;
        setMark(loser, kLost);
      }
      setMark(me, kWon);
      duelNotice(t.duelWonNotice, loser);
    } else {
      setMark(loser, kEven);
      setMark(me, kEven);
      duelNotice(t.duelOverNotice, loser);
    }
    endOwnDuel(loser);
  } else {
    std::shared_ptr<Char> loser = GameScr::findCharById(loserId);
    std::shared_ptr<Char> winner = GameScr::findCharById(winnerId);
    if (h >= 1) {
      if (loser) loser->cHP = h;
      setMark(loser, kLost);
      setMark(winner, kWon);
    } else {
      setMark(loser, kEven);
      setMark(winner, kEven);
    }
    // A bystander has no own focus to restore, so just the pairing of the two is cleared.
    if (loser) loser->testCharId = kNone;
    if (winner) winner->testCharId = kNone;
  }
}

void huntedBy(Message& m) {
  std::shared_ptr<Char> c = GameScr::findCharById(m.reader().readInt());
  if (!c) return;
  c->killCharId = Char::gI().charID;
  Auto::updateCharPK(c);
  focusOn(c);
  Char::st().isManualFocus = true;
  InfoMe::addInfo(c->cName + mResources::t().startedKillingSuffix, 20, mFont::tahoma_7_red());
}

void hunting(Message& m) {
  Char& me = Char::gI();
  // The id is stored even if that character is not in the map; focusOn then gets null and clears
  // the focus.
  me.killCharId = m.reader().readInt();
  focusOn(GameScr::findCharById(me.killCharId));
  Char::st().isManualFocus = true;
}

void huntEnds(Message& m) {
  // Starts as the own character, so a message whose id cannot be read ends the own hunt. An id
  // that is read but not found makes c null, which need rejects.
  std::shared_ptr<Char> c = Char::gIPtr();
  quietly([&] {
    const int id = m.reader().readInt();
    c = GameScr::findCharById(id);
  });
  need(c, "no such character").killCharId = kNone;
  Auto::updateCharPK(c);
}

}  // namespace qel::combat
