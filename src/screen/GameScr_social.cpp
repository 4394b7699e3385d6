// The in-game screen's social windows and lists: party soft keys, friend list upkeep, the menu
// of a non-player character, the zone list and the list, ranking and information openers.
#include <memory>
#include <string>
#include <vector>

#include "host/GameCanvas.h"
#include "net/Message.h"
#include "platform/GameError.h"
#include "platform/Text.h"
#include "screen/GameScr.h"
#include "screen/ListOrder.h"
#include "ui/Command.h"
#include "ui/InfoDlg.h"
#include "ui/Menu.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Friend.h"
#include "world/Npc.h"
#include "world/Party.h"
#include "world/TileMap.h"

namespace qel {

namespace {

// Opens windows by setting a paint flag, a size and the soft keys in the shared screen state, and
// keeps the lists behind them in order. The soft keys are commands with an action number, so a key
// set here takes effect when that action is handled elsewhere. Data from a message is read
// completely before the state is touched. The ranking and dungeon openers share one routine that
// is told which flag to set.
constexpr int kWindowW = 175, kWindowH = 200;

// A friend row's place: the higher status first, then the name by its UTF-16 code units.
struct FriendKey {
  int type;
  std::u16string name;
};
// Equal keys compare false both ways, so the stable sort leaves such rows in their order.
bool friendBefore(const FriendKey& a, const FriendKey& b) {
  return a.type != b.type ? a.type > b.type : a.name < b.name;
}

void resetScroll(Scroll& s) {
  s.cmx = s.cmy = s.cmtoX = s.cmtoY = s.cmdx = s.cmdy = s.cmRun = 0;
}

}  // namespace

void GameScr::setPartyLeftCommand() {
  auto& s = st();
  // Does nothing while the party window is closed, so the flag must be set before the call.
  if (!s.isPaintParty) return;
  center.reset();
  left.reset();
  s.indexRow = 0;
  const TextTable& t = mResources::t();
  if (s.vParty.isEmpty()) {
    left = std::make_shared<Command>(t.MENU, 11047);
    return;
  }
  // Entry 0 is the party's leader: its character id decides between the leader's menu and plain
  // leaving.
  std::shared_ptr<Party> leader = s.vParty.elementAt(0);
  if (leader && leader->charId == Char::gI().charID)
    left = std::make_shared<Command>(t.partyLeaderCaption, 11070, leader);
  else
    left = std::make_shared<Command>(t.leavePartyCaption, 11071);
}

void GameScr::setText(const std::string& name) {
  auto& s = st();
  for (int i = 0; i < s.vFriend.size(); ++i) {
    auto f = elementOrNull(s.vFriend, i);
    // Just a waiting entry goes; a friend of the same name with another status stays. The loop
    // ends at the removal, as the later rows have moved up by one.
    if (f && f->friendName == name && f->type == Friend::kWaiting) {
      s.vFriend.removeElement(f);
      break;
    }
  }
  for (int i = 0; i < s.vFriendWait.size(); ++i) {
    auto f = elementOrNull(s.vFriendWait, i);
    if (f && f->friendName == name) {
      s.vFriendWait.removeElement(f);
      break;
    }
  }
}

// The key reads through the row's pointer, so the last lambda marks the rows that hold a friend at
// all.
void GameScr::sortList(FriendList which) {
  auto& list = which == FriendList::friends ? st().vFriend : st().vEnemies;
  orderShared(list, [](std::vector<std::shared_ptr<Friend>>& rows) {
    stableSortBy(
        rows,
        [](const std::shared_ptr<Friend>& f) {
          return FriendKey{f->type, toU16(f->friendName)};
        },
        friendBefore, [](const std::shared_ptr<Friend>& f) { return f != nullptr; });
  });
}

void GameScr::resetScrMain() {
  const auto& view = st().scrMain;
  if (!view) return;
  Scroll& scr = *view;
  resetScroll(scr);
  // Besides the position, the extents and limits are dropped, so they must be set anew before the
  // view can scroll again.
  scr.width = scr.height = scr.cmxLim = scr.cmyLim = 0;
}

void GameScr::createMenu(const std::vector<std::string>& captions,
                         const std::shared_ptr<Npc>& npc) {
  auto items = std::make_shared<CommandList>();
  for (const std::string& caption : captions)
    items->addElement(std::make_shared<Command>(caption, 11057, npc));
  InfoDlg::hide();
  if (auto menu = GameCanvas::st().menu) menu->show(items);
}

void GameScr::openZoneWindow(Message& msg) {
  auto& s = st();
  InfoDlg::hide();
  ByteReader& in = msg.reader();
  const int n = in.readByte();
  if (n < 1) return;
  // Read into local lists, so that a message that ends early leaves the former zones in place and
  // the window unopened. The bytes come in pairs: 2, 0, 3, 1, 0 gives zones 0 and 1 with 3 and 0
  // parties.
  std::vector<int8_t> zones(static_cast<size_t>(n)), parties(static_cast<size_t>(n));
  try {
    for (int i = 0; i < n; ++i) {
      zones[static_cast<size_t>(i)] = in.readByte();
      parties[static_cast<size_t>(i)] = in.readByte();
    }
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception& e) {
    printBoundary("GameScr.openZoneWindow zones", e);
    return;
  }
  s.zones = std::move(zones);
  s.zoneParties = std::move(parties);
  s.isPaintZone = true;
  s.indexSelect = TileMap::st().zoneID;
  setPopupSize(kWindowW, kWindowH);
  const TextTable& t = mResources::t();
  left = std::make_shared<Command>(t.SELECT, 11067);
  center = std::make_shared<Command>("", 11067);
  right = cmdCloseAll;
}

void GameScr::openListWindow(bool GameScrState::*open) {
  auto& s = st();
  // Comes first because it closes the windows; called later, it would undo the flag and the keys
  // set below.
  resetButton();
  s.*open = true;
  windowKeyLock = true;
  setPopupSize(kWindowW, kWindowH);
  right = cmdCloseAll;
  center.reset();
  left.reset();
  s.indexRow = 0;
}

void GameScr::openRankedList() {
  openListWindow(&GameScrState::isPaintRankedList);
}

void GameScr::openDunList() {
  openListWindow(&GameScrState::isPaintDunList);
}

void GameScr::openViewedInfo() {
  auto& s = st();
  setLCR();
  s.indexMenu = 3;
  s.isPaintInfoMe = true;
  setPopupSize(kWindowW, kWindowH);
  right = cmdCloseAll;
}

}  // namespace qel
