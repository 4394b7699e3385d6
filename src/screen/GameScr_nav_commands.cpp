// The soft keys of the in-game list windows for their focused row, and the players-in-zone
// window's choose and give-up actions.
#include <any>
#include <memory>
#include <string>

#include "platform/MyVector.h"
#include "screen/GameScr.h"
#include "ui/Command.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Friend.h"
#include "world/Party.h"

namespace qel {

namespace {

// Sets the left and center soft keys of the list windows from the focused row, where a null
// command means no key. The setters read indexRow and the window's own list, and clear the keys
// when nothing can be chosen. Choosing or giving up a player in the zone updates the focus and
// cLastFocusID, which setCharFocusCommand reads to tell the two cases apart, and then closes the
// window.
std::shared_ptr<Command> cmd(const std::string& caption, int id) {
  return std::make_shared<Command>(caption, id);
}

bool rowValid(const GameScrState& s) {
  return s.indexRow >= 0 && s.indexRowMax >= 1;
}

}  // namespace

void GameScr::setCharFocusCommand() {
  auto& s = st();
  if (s.indexRow < 0 || s.vCharInMap.isEmpty()) {
    left.reset();
    center.reset();
    return;
  }
  const TextTable& t = mResources::t();
  if (Char::getIndexChar(cLastFocusID) == s.indexRow) {
    left = cmd(t.UNSELECT, 14002);
    return;
  }
  left = cmd(t.SELECT, 14003);
  // The center key runs the same action as the left one but shows no caption.
  center = cmd("", 14003);
}

void GameScr::setDunListCommand() {
  setRowSelect(st().vList.isEmpty(), 14021);
}

void GameScr::setEnemiesCommand() {
  setRowSelect(st().vEnemies.isEmpty(), 11078);
}

// Shared by the windows that differ only in their list and action id; an invalid row stores null
// and so removes the key.
void GameScr::setRowSelect(bool empty, int id) {
  const auto& s = st();
  if (empty) {
    center.reset();
    return;
  }
  center = rowValid(s) ? cmd(mResources::t().SELECT, id) : nullptr;
}

void GameScr::setFriendCommand() {
  auto& s = st();
  // A valid row is not enough: friendAtRow must also find a friend there.
  if (s.vFriend.isEmpty() || !rowValid(s) || !friendAtRow(s.vFriend, s.indexRow)) {
    center.reset();
    return;
  }
  center = cmd(mResources::t().SELECT, 11079);
}

void GameScr::setPartyCommand() {
  auto& s = st();
  center.reset();
  if (s.indexRow == -1) return;
  // The first party entry is taken as the leader. If its id is the player's own, other rows get
  // action 11080; for everyone else they get 12009. The player's own row gets no key.
  const std::shared_ptr<Party> leader = s.vParty.elementAt(0);
  const std::shared_ptr<Party> row = s.vParty.elementAt(s.indexRow);
  const int me = Char::gI().charID;
  if (!leader || !row || row->charId == me) return;
  center = std::make_shared<Command>(mResources::t().SELECT, leader->charId == me ? 11080 : 12009,
                                     row->name);
}

void GameScr::setRankedListCommand() {
  auto& s = st();
  if (s.vList.isEmpty() || !rowValid(s)) {
    left.reset();
    center.reset();
    return;
  }
  const TextTable& t = mResources::t();
  center = cmd(t.RANKED_MATCH, 14024);
  left = cmd(t.PLAYER_INFO, 14025);
}

void GameScr::unselectCharInMap() {
  Char& me = Char::gI();
  me.charFocus.reset();
  Char::st().isManualFocus = false;
  // -1 marks that no player is remembered as chosen.
  cLastFocusID = -1;
  st().isPaintCharInMap = false;
  resetButton();
}

void GameScr::selectCharInMap() {
  auto& s = st();
  const std::shared_ptr<Char> c = elementOrNull(s.vCharInMap, s.indexRow);
  // An empty row or an untargetable player leaves the focus as it was, yet the window still closes
  // below.
  if (c && !c->untargetable) {
    cLastFocusID = c->charID;
    Char& me = Char::gI();
    // The other kinds of focus are dropped first, so the chosen player is the only target.
    me.mobFocus.reset();
    me.npcFocus.reset();
    me.itemFocus.reset();
    me.charFocus = c;
    Char::st().isManualFocus = true;
  }
  s.isPaintCharInMap = false;
  resetButton();
}

}  // namespace qel
