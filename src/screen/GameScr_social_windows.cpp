// The friend, enemy, party and find-party windows and their soft keys, the menus of their rows,
// the actions on the focused player, the party member's information, the move-to item test and
// the sale take-out.
#include <algorithm>
#include <any>
#include <memory>
#include <string>

#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "platform/GameError.h"
#include "screen/GameScr.h"
#include "screen/GameScr_actions.h"
#include "screen/GameScr_menu_items.h"
#include "ui/Command.h"
#include "ui/CommandArg.h"
#include "ui/InputDlg.h"
#include "ui/Menu.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Friend.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/Party.h"

namespace qel {

namespace {

// Connects the social windows to the server: openers set a flag and soft keys and ask for a list,
// row menus offer actions, and the chosen actions send requests. Rows come from shared lists that
// an answer can replace at any time, so they are looked up by the selected index when needed, and
// menu commands mostly carry a player's name instead of a row. The soft-key setters return at once
// unless their window's flag is set, hence the flag comes first. Missing rows are either ignored
// or raised as an error, depending on the method.
constexpr int kWindowW = 175, kWindowH = 200;
constexpr int kMoveToItem = 279;

// A list window opened: every window closed first, its flag, the key lock, its size and the
// close key.
void openWindow(GameScr& scr, bool GameScrState::*open) {
  // Must precede the flag, since it closes every window, including one just opened.
  scr.resetButton();
  GameScr::st().*open = true;
  scr.windowKeyLock = true;
  GameScr::setPopupSize(kWindowW, kWindowH);
  scr.right = scr.cmdCloseAll;
}

// The friend or enemy window: its list menu on the left, the first row, the list asked for.
void openNameList(GameScr& scr, bool GameScrState::*open, int listMenu, void (Service::*ask)()) {
  // The window opens at once with the rows held so far; the request for the list goes out last.
  openWindow(scr, open);
  scr.left = std::make_shared<Command>(mResources::t().listTitle, listMenu);
  scr.center.reset();
  GameScr::st().indexRow = 0;
  (Service::gI().*ask)();
}

}  // namespace

// --- Windows and their soft keys ---

void GameScr::openFriends() {
  openNameList(*this, &GameScrState::isPaintFriend, 11044, &Service::requestFriend);
}

void GameScr::openEnemies() {
  openNameList(*this, &GameScrState::isPaintEnemies, 14017, &Service::requestEnemies);
}

void GameScr::openParty() {
  openWindow(*this, &GameScrState::isPaintParty);
  // Depends on the flag set by openWindow, and replaces the left key and clears the center one.
  setPartyLeftCommand();
}

void GameScr::openFindParty() {
  openWindow(*this, &GameScrState::isPaintFindParty);
  Service::gI().openFindParty();
  // The keys are chosen from the list as it stands now, not from the answer to the request just
  // sent.
  setFindPartyCommand();
}

void GameScr::setFindPartyCommand() {
  auto& s = st();
  if (!s.isPaintFindParty) return;
  GameScr& scr = gI();
  scr.center.reset();
  scr.left = std::make_shared<Command>(mResources::t().MENU, 11045);
  const std::shared_ptr<Party> row = elementOrNull(s.vPtMap, s.indexRow);
  // The menu on the left is there in any case, but the select key is missing when no row is
  // selected or the row is the own character's party.
  if (!row || row->name == Char::gI().cName) return;
  scr.center = std::make_shared<Command>(mResources::t().SELECT, 11046);
}

void GameScr::askToJoinParty() {
  auto& s = st();
  // With an empty list or an index past its end there is no row, and nothing is sent.
  if (const std::shared_ptr<Party> row = elementOrNull(s.vPtMap, s.indexRow))
    Service::gI().pleaseInputParty(row->name);
}

void GameScr::partyLeaderMenu(const std::shared_ptr<Party>& row) {
  const Party& leader = need(row, "no party row");
  const TextTable& t = mResources::t();
  MenuItems items;
  items.add(t.leavePartyCaption, 110701);
  // Just the opposite of the current state is offered: a locked party can be unlocked and an open
  // one locked.
  if (leader.isLock)
    items.add(t.unlockPartyCaption, 110703);
  else
    items.add(t.lockPartyCaption, 110702);
  items.show();
}

// --- Names: add-friend input and the find-party row ---

void GameScr::addTypedFriend() {
  GameCanvasState& c = GameCanvas::st();
  // A copy of the text, so the name does not depend on the dialog, which is closed at the end.
  const std::string text = need(need(c.inputDlg, "no input dialog").tfInput, "no field").text;
  // Only blanks (any control character counts as one) is no name.
  const bool blank = std::all_of(text.begin(), text.end(),
                                 [](char ch) { return static_cast<unsigned char>(ch) <= ' '; });
  if (blank) {
    GameCanvas::startOKDlg(mResources::t().nameMissingNotice);
    return;
  }
  Service::gI().addFriend(text);
  GameCanvas::endDlg();
}

void GameScr::foundPartyMenu() {
  auto& s = st();
  const std::shared_ptr<Party> row = elementOrNull(s.vPtMap, s.indexRow);
  // Same test as for the select key, repeated because the list or the row may have changed since
  // the key was set.
  if (!row || row->name == Char::gI().cName) return;
  const TextTable& t = mResources::t();
  MenuItems items;
  items.add(textAt(t.charMenuTexts, 6), 1108041, row->name);
  items.add(t.chatCaption, 12002, row->name);
  items.add(textAt(t.partyMemberMenuTexts, 2), 110803, row->name);
  items.show();
}

// --- The focused player ---

void GameScr::actOnFocusedChar(int action) {
  Char& me = Char::gI();
  // The copied pointer keeps the character alive during the action even if the focus moves on.
  const std::shared_ptr<Char> c = me.charFocus;
  // Without a focus, or with a character that may not be targeted, each action is dropped
  // silently.
  if (!c || c->untargetable) return;
  Service& svc = Service::gI();
  switch (action) {
    case 1: svc.addParty(c->cName); break;
    case 2: svc.tradeInvite(c->charID); break;
    case 3: svc.testInvite(c->charID); break;
    case 4: svc.addCuuSat(c->charID); break;
    case 5: reviveChar(c->charID); break;
    case 6: svc.addFriend(c->cName); break;
    // Closes the windows after asking, unlike the other requests here.
    case 7:
      svc.viewInfo(c->cName, 0);
      resetButton();
      break;
    case 8: svc.clanInvite(c->charID); break;
    case 9: svc.clanPlease(c->charID); break;
    case 10: {
      CharState& cs = Char::st();
      // Choosing the action again switches the mode off. The id is stored either way, so the flag
      // alone tells whether the mode is on.
      cs.isAResuscitate = !cs.isAResuscitate;
      cs.aCID = c->charID;
      break;
    }
    default: break;
  }
}

void GameScr::changePkMode(int mode) {
  // Maps the menu's modes 1, 2 and 3 to the server's values 0, 1 and 3: mode 3 sends 3, and 2 is
  // not used. Other modes send nothing.
  constexpr int kModes[] = {0, 1, 3};
  if (mode >= 1 && mode <= 3) Service::gI().changePk(kModes[mode - 1]);
}

// --- Row menus ---

void GameScr::friendMenu() {
  const std::shared_ptr<Friend> f = friendAtRow(st().indexRow);
  if (!f) throw GameError("no friend row");
  const TextTable& t = mResources::t();
  const std::string& name = f->friendName;
  MenuItems items;
  items.add(textAt(t.charMenuTexts, 6), 1108041, name);
  items.add(t.chatCaption, 12002, name);
  // A friendship still waiting can be accepted or cancelled; inviting, moving to and deleting are
  // offered for the other states.
  if (f->type == Friend::kWaiting) {
    items.add(t.ACCEPT, 1107931, name);
    items.add(t.CANCEL, 1107932, name);
  } else {
    items.add(t.inviteToPartyCaption, 110791, name);
    items.add(t.moveToCaption, 14020, name);
    items.add(t.deleteCaption, 110792, name);
  }
  items.show();
}

void GameScr::enemyMenu() {
  // Uses the same row lookup as the friend menu, but the invite and delete entries have action
  // numbers of their own.
  const std::shared_ptr<Friend> f = friendAtRow(st().indexRow);
  if (!f) throw GameError("no enemy row");
  const TextTable& t = mResources::t();
  const std::string& name = f->friendName;
  MenuItems items;
  items.add(textAt(t.charMenuTexts, 6), 1108041, name);
  items.add(t.chatCaption, 12002, name);
  items.add(t.inviteToPartyCaption, 11076, name);
  items.add(t.moveToCaption, 14020, name);
  items.add(t.deleteCaption, 11077, name);
  items.show();
}

// The three items on the member's place carry the name, so that the place is looked up when
// one is chosen: a party update in between may have moved the member.
void GameScr::partyMemberMenu(const std::string& name) {
  const TextTable& t = mResources::t();
  MenuItems items;
  items.add(textAt(t.partyMemberMenuTexts, 0), 110801, name);
  items.add(textAt(t.partyMemberMenuTexts, 1), 110802, name);
  items.add(textAt(t.partyMemberMenuTexts, 2), 110803, name);
  // The same chat action as in the other menus, with its caption taken from the character menu's
  // texts.
  items.add(textAt(t.charMenuTexts, 7), 12002, name);
  items.add(textAt(t.charMenuTexts, 6), 110804, name);
  items.show();
}

void GameScr::clanMemberMenu(const std::string& name) {
  const TextTable& t = mResources::t();
  MenuItems items;
  // This entry carries no name, unlike those below it.
  items.add(textAt(t.charMenuTexts, 6), 110805);
  items.add(t.chatCaption, 12002, name);
  items.add(t.inviteToPartyCaption, 110791, name);
  items.add(t.moveToCaption, 14020, name);
  items.add(textAt(t.partyMemberMenuTexts, 2), 110803, name);
  items.show();
}

// Friends and enemies get the same question; the action behind YES is what decides which list
// loses the name.
void GameScr::askDeleteListed(int yesAction, const std::string& name) {
  const TextTable& t = mResources::t();
  showMessage(t.removeFriendQuestion, std::make_shared<Command>(t.YES, yesAction, name), nullptr,
              std::make_shared<Command>(t.NO, 1));
}

void GameScr::askDeleteFriend(const std::string& name) {
  askDeleteListed(1107921, name);
}

void GameScr::askDeleteEnemy(const std::string& name) {
  askDeleteListed(110771, name);
}

void GameScr::partyMenu() {
  const TextTable& t = mResources::t();
  MenuItems items;
  items.add(t.createPartyCaption, 110471);
  items.add(textAt(t.featureMenuTexts, 4), 1100061);
  items.show();
}

void GameScr::findPartyMenu() {
  const TextTable& t = mResources::t();
  MenuItems items;
  items.add(t.refreshCaption, 110452);
  // Tests just that the list has rows; whether the selected one exists is checked in
  // askToJoinParty.
  if (st().vPtMap.size() > 0) items.add(t.askToJoinCaption, 110451);
  items.show();
}

// --- Party member, move-to test, sale take-out ---

int GameScr::partyRowOf(const std::any& p) {
  // Without an argument the selected row counts. With a name, the row is searched in the party as
  // it is now.
  if (!p.has_value()) return st().indexRow;
  const std::string& name = argText(p);
  int row = 0;
  for (const std::shared_ptr<Party>& member : st().vParty.snapshot()) {
    if (member && member->name == name) return row;
    // Empty entries are counted too, so that the result stays a position in the list: in A, empty,
    // B the name B gives 2. A name no longer in the party gives -1.
    ++row;
  }
  return -1;
}

void GameScr::viewPartyMemberInfo() {
  viewPartyMemberInfo(st().indexRow);
}

void GameScr::viewPartyMemberInfo(int row) {
  const std::shared_ptr<Party> member = elementOrNull(st().vParty, row);
  // Nothing is asked, and the window stays open, for a missing row, a member without character
  // data or the own character.
  if (!member || !member->c || member->c.get() == &Char::gI()) return;
  Service::gI().viewInfo(member->c->cName, 0);
  st().isPaintParty = false;
  resetButton();
}

bool GameScr::hasMoveToItem() {
  Char& me = Char::gI();
  for (const std::shared_ptr<Item>& item : me.arrItemBag) {
    if (!item || !item->template_) continue;
    // The item must also be usable at the own level: one of level 20 does not count at level 19,
    // and the search goes on to the next slot.
    if (item->template_->id == kMoveToItem && item->template_->level <= me.clevel) return true;
  }
  return false;
}

void GameScr::moveToPlayer(const std::any& name) {
  // Tested before the request, so that a player without the item gets a notice at once.
  if (!hasMoveToItem()) {
    GameCanvas::startOKDlg(mResources::t().needTeleportCardNotice);
    return;
  }
  Service::gI().textBoxId(1, argText(name));
}

void GameScr::takeOutSaleItem() {
  auto& s = st();
  const std::shared_ptr<Item> item = s.itemSell;
  if (!item) throw GameError("no item on sale");
  auto& bag = Char::gI().arrItemBag;
  const auto slot = static_cast<size_t>(item->indexUI);
  // Checked before anything changes, so that a failure leaves the item on sale. A negative index
  // turns into a huge slot in the cast above, which is why the signed value is tested as well;
  // with 30 slots, index 30 is already outside.
  if (item->indexUI < 0 || slot >= bag.size()) throw GameError("sale item outside the bag");
  // The item goes back to the slot it names itself, and the sale lets go of it after that.
  bag[slot] = item;
  s.itemSell.reset();
  center.reset();
  left.reset();
}

}  // namespace qel
