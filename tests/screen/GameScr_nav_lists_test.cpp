// The list windows of the in-game screen: each window's soft keys for its focused row, the
// list-window chain's precedence, clamps, wraps and picks, the players-in-zone window's opener
// and its choose and give-up actions, the skill cursor, the fight stop and the item windows'
// cell count.
#include <gtest/gtest.h>

#include "screen/GameScr_nav_support.h"
#include "world/FightTestSupport.h"
#include "world/Friend.h"
#include "world/Item.h"
#include "world/Mob.h"
#include "world/Party.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"

namespace qel::test {
namespace {

// SetUp empties the five lists that the window tests fill, so the row numbers in a test count only
// the entries it added itself. Tests that loop over a case table must clear again by hand, since
// SetUp runs once per test and not once per case.
class NavListsTest : public NavTest {
 protected:
  void SetUp() override {
    NavTest::SetUp();
    auto& s = scr();
    s.vCharInMap.removeAllElements();
    s.vParty.removeAllElements();
    s.vFriend.removeAllElements();
    s.vEnemies.removeAllElements();
    s.vList.removeAllElements();
  }
  // Appends to the players in the zone, so call order gives the row: other(5) then other(6) puts
  // id 6 on row 1. The returned pointer is the one in the list, which lets a test compare it with
  // the focused character.
  static std::shared_ptr<Char> other(int id) {
    auto c = std::make_shared<Char>();
    c->charID = id;
    c->cName = "P" + std::to_string(id);
    scr().vCharInMap.addElement(c);
    return c;
  }
  // The entries are null, so they give the list a size and nothing else. A key setter that read an
  // entry's fields could not run on these rows.
  static void rows(int n) {
    for (int i = 0; i < n; ++i) scr().vList.addElement(nullptr);
  }
};

// Both soft keys are filled with a marker before the setter runs. A case that expects the marker
// therefore shows that the setter left that key alone, and any other pair shows that it replaced
// it.
TEST_F(NavListsTest, EachSetterOffersTheKeysOfItsRow) {
  struct Case {
    const char* name;
    // Runs after the shared reset, which leaves empty lists, row 0, no painted rows and no chosen
    // character. A case states only what differs from that.
    std::function<void()> prepare;
    void (GameScr::*setter)();
    Key left, center;
  };
  const Key kept{"kept", 1};
  const auto keep = [] {
    screen().left = std::make_shared<Command>("kept", 1);
    screen().center = std::make_shared<Command>("kept", 1);
  };
  const Case cases[] = {
      {"players: empty list", [] {}, &GameScr::setCharFocusCommand, {"-", 0}, {"-", 0}},
      {"players: no row",
       [] {
         other(5);
         scr().indexRow = -1;
       },
       &GameScr::setCharFocusCommand,
       {"-", 0},
       {"-", 0}},
      {"players: another row",
       [] {
         // Row 1 is id 6 while the chosen id is -1, so the setter offers the choosing action. The
         // painted-row count is still 0 here, so this setter, unlike the versus and ranking ones,
         // does not depend on it.
         other(5);
         other(6);
         scr().indexRow = 1;
       },
       &GameScr::setCharFocusCommand,
       {"Chọn", 14003},
       {"", 14003}},
      {"players: the chosen one",
       [] {
         other(5);
         other(6);
         scr().indexRow = 1;
         // The match is by character id and not by row: id 6 sits on row 1, the focused one, which
         // turns the left key into the give-up action and leaves the centre key untouched.
         screen().cLastFocusID = 6;
       },
       &GameScr::setCharFocusCommand,
       {"Bỏ chọn", 14002},
       kept},
      {"versus: empty list", [] {}, &GameScr::setDunListCommand, kept, {"-", 0}},
      {"versus: a row",
       [] {
         rows(2);
         // The painted-row count bounds the pick as well as the list size. With the same two
         // entries and a count of 0, the "painter drew none" case expects no pick.
         scr().indexRowMax = 2;
       },
       &GameScr::setDunListCommand,
       kept,
       {"Chọn", 14021}},
      {"versus: painter drew none", [] { rows(2); }, &GameScr::setDunListCommand, kept, {"-", 0}},
      {"enemies: empty list", [] {}, &GameScr::setEnemiesCommand, kept, {"-", 0}},
      {"enemies: a row",
       [] {
         scr().vEnemies.addElement(std::make_shared<Friend>("E", 0));
         scr().indexRowMax = 1;
       },
       &GameScr::setEnemiesCommand,
       kept,
       {"Chọn", 11078}},
      {"friends: past the list",
       [] {
         scr().vFriend.addElement(std::make_shared<Friend>("F", 0));
         // Row 1 is within the three painted rows but past the single friend, so the list size
         // must also be checked before an entry is read.
         scr().indexRowMax = 3;
         scr().indexRow = 1;
       },
       &GameScr::setFriendCommand,
       kept,
       {"-", 0}},
      {"friends: a row",
       [] {
         scr().vFriend.addElement(std::make_shared<Friend>("F", 0));
         scr().indexRowMax = 1;
       },
       &GameScr::setFriendCommand,
       kept,
       {"Chọn", 11079}},
      {"party: no row", [] { scr().indexRow = -1; }, &GameScr::setPartyCommand, kept, {"-", 0}},
      {"party: the own row",
       [] {
         scr().vParty.addElement(std::make_shared<Party>(1, 0, "Tôi", false));
         scr().vParty.addElement(std::make_shared<Party>(7, 0, "Bạn", false));
       },
       &GameScr::setPartyCommand,
       kept,
       {"-", 0}},
      {"party: a member, the own character leads",
       [] {
         // The leader is the first entry. With id 1 on row 0, picking id 7 gives action 11080; in
         // the next case id 7 comes first, and picking id 8 gives 12009.
         scr().vParty.addElement(std::make_shared<Party>(1, 0, "Tôi", false));
         scr().vParty.addElement(std::make_shared<Party>(7, 0, "Bạn", false));
         scr().indexRow = 1;
       },
       &GameScr::setPartyCommand,
       kept,
       {"Chọn", 11080}},
      {"party: a member, another leads",
       [] {
         scr().vParty.addElement(std::make_shared<Party>(7, 0, "Bạn", false));
         scr().vParty.addElement(std::make_shared<Party>(1, 0, "Tôi", false));
         scr().vParty.addElement(std::make_shared<Party>(8, 0, "Ba", false));
         scr().indexRow = 2;
       },
       &GameScr::setPartyCommand,
       kept,
       {"Chọn", 12009}},
      {"ranking: no rows painted",
       [] { rows(3); },
       &GameScr::setRankedListCommand,
       {"-", 0},
       {"-", 0}},
      {"ranking: a row",
       [] {
         rows(3);
         scr().indexRowMax = 3;
       },
       &GameScr::setRankedListCommand,
       {"Thông tin", 14025},
       {"Thách Đấu", 14024}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& s = scr();
    s.vCharInMap.removeAllElements();
    s.vList.removeAllElements();
    s.vEnemies.removeAllElements();
    s.vFriend.removeAllElements();
    s.vParty.removeAllElements();
    s.indexRow = 0;
    s.indexRowMax = 0;
    screen().cLastFocusID = -1;
    // The markers must be new for each case, because the setter of the previous case may have
    // replaced either command.
    keep();
    c.prepare();
    (screen().*c.setter)();
    EXPECT_EQ(keyOf(screen().left), c.left);
    EXPECT_EQ(keyOf(screen().center), c.center);
    // The party keys carry the member's name.
    if (c.center.second == 11080 || c.center.second == 12009) {
      // This local name hides the fixture's rows helper inside the block.
      const auto& rows = scr().vParty;
      // any_cast throws if the command carries something other than a std::string, so the stored
      // type is checked along with the name.
      EXPECT_EQ(std::any_cast<std::string>(screen().center->p),
                rows.elementAt(scr().indexRow)->name);
    }
  }
}

TEST_F(NavListsTest, TheFirstOpenListWindowMovesItsRowAndRefreshesItsKeys) {
  struct Case {
    const char* name;
    // A pointer to the window's open flag, which lets one loop body open and close different
    // windows.
    bool GameScrState::*open;
    int size, rowMax, from, key, to;
  };
  // From the last of three rows, down takes friends from 2 to 0, while players stay on 2. Enemies
  // wrap like friends; ranking and party stay on their last row like players.
  const Case cases[] = {
      {"friends wrap down", &GameScrState::isPaintFriend, 3, 3, 2, nav::kDown, 0},
      {"friends wrap up", &GameScrState::isPaintFriend, 3, 3, 0, nav::kUp, 2},
      {"enemies wrap down", &GameScrState::isPaintEnemies, 2, 2, 1, nav::kDown, 0},
      {"players stay on the last", &GameScrState::isPaintCharInMap, 3, 3, 2, nav::kDown, 2},
      {"players stay on the first", &GameScrState::isPaintCharInMap, 3, 3, 0, nav::kUp, 0},
      {"versus steps down", &GameScrState::isPaintDunList, 3, 3, 0, nav::kDown, 1},
      {"ranking clamps down", &GameScrState::isPaintRankedList, 2, 2, 1, nav::kDown, 1},
      {"party clamps", &GameScrState::isPaintParty, 2, 2, 1, nav::kDown, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& s = scr();
    s.vFriend.removeAllElements();
    s.vEnemies.removeAllElements();
    s.vCharInMap.removeAllElements();
    s.vList.removeAllElements();
    s.vParty.removeAllElements();
    // The five lists are filled alike, so the open flag alone decides which window answers the
    // key.
    for (int i = 0; i < c.size; ++i) {
      s.vFriend.addElement(std::make_shared<Friend>("F" + std::to_string(i), 0));
      s.vEnemies.addElement(std::make_shared<Friend>("E" + std::to_string(i), 0));
      other(10 + i);
      s.vList.addElement(nullptr);
      s.vParty.addElement(std::make_shared<Party>(10 + i, 0, "M" + std::to_string(i), false));
    }
    s.*c.open = true;
    s.indexRowMax = c.rowMax;
    s.indexRow = c.from;
    press(c.key);
    screen().updateKeyListWindows();
    EXPECT_EQ(s.indexRow, c.to);
    // The key is spent even when the row is clamped and does not move.
    EXPECT_FALSE(anyKey());
    EXPECT_NE(screen().center, nullptr);
    // Needed before the next case: the chain serves the first open window, so a flag left set
    // could take the key meant for a later one.
    s.*c.open = false;
  }
}

TEST_F(NavListsTest, ChainPrecedenceEmptyPartyAndPicksPastTheEnd) {
  auto& s = scr();
  placeList(s.scrMain);
  // The party comes before the friends: with both open only the party moves.
  s.isPaintParty = s.isPaintFriend = true;
  s.vFriend.addElement(std::make_shared<Friend>("F", 0));
  s.indexRowMax = 1;
  s.indexRow = 0;
  // The marker is what proves the precedence. With one friend, down wraps from row 0 back to 0, so
  // the row alone could not show whether the friends window had moved; its refresh would have set
  // action 11079.
  screen().center = std::make_shared<Command>("kept", 1);
  press(nav::kDown);
  screen().updateKeyListWindows();
  // An empty party moves nothing and refreshes no key, but the keys are still spent.
  EXPECT_EQ(s.indexRow, 0);
  EXPECT_EQ(keyOf(screen().center), (Key{"kept", 1}));
  EXPECT_FALSE(anyKey());
  s.isPaintParty = false;
  // A pick below the last row gives -1 and no key; a pick on a row chooses it.
  pickRow(4, [] { screen().updateKeyListWindows(); });
  EXPECT_EQ(s.indexRow, -1);
  EXPECT_EQ(screen().center, nullptr);
  // This pick starts from row -1, so it also shows that a missed pick does not block the next one.
  pickRow(0, [] { screen().updateKeyListWindows(); });
  EXPECT_EQ(s.indexRow, 0);
  EXPECT_EQ(keyOf(screen().center), (Key{"Chọn", 11079}));
  EXPECT_FALSE(released());
}

TEST_F(NavListsTest, ZoneListMovesByEntriesAndRows) {
  auto& s = scr();
  s.isPaintZone = true;
  // Fourteen entries at six a row give indexes 0 to 13, with two in the last row. Left and right
  // wrap by one entry; down and up move by six and are refused when the target does not exist: 7
  // goes to 13, but 8 would need 14 and 5 would need -1.
  s.zones.assign(14, 0);
  struct Case {
    int from, key, to;
  };
  for (const Case& c : {Case{0, nav::kLeft, 13}, Case{13, nav::kRight, 0}, Case{7, nav::kDown, 13},
                        Case{8, nav::kDown, 8}, Case{6, nav::kUp, 0}, Case{5, nav::kUp, 5}}) {
    SCOPED_TRACE(c.from);
    s.indexSelect = c.from;
    press(c.key);
    screen().updateKeyZone();
    EXPECT_EQ(s.indexSelect, c.to);
    EXPECT_FALSE(anyKey());
  }
}

TEST_F(NavListsTest, ThePlayersWindowOpensWithItsGeometry) {
  // Heights 208 and 209 lie on either side of the switch from a 126 by 160 window to one of 175 by
  // 200. The left edge is half the view width less half the window width in whole pixels: 160 - 63
  // = 97 and 160 - 87 = 73. At height 251 the top is 125 - 100 = 25, but at 209 it is 0.
  struct Case {
    int w, h, viewH2;
    bool large;
    int x, y, width, height;
  };
  // The large screen keeps the small layout's window.
  const Case cases[] = {
      {128, 160, 80, false, 1, -10, 126, 160},   {320, 208, 80, false, 97, 10, 126, 160},
      {320, 209, 104, false, 73, 0, 175, 200},   {320, 251, 125, false, 73, 25, 175, 200},
      {640, 400, 200, true, 233, 100, 175, 200},
  };
  auto& s = scr();
  other(5);
  other(6);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    setCanvasSize(c.w, c.h);
    canvas().isTouchControlLargeScreen = c.large;
    // The view is set apart from the canvas, and its half height comes from the case and is not
    // computed: canvas height 208 goes with 80, not 104.
    s.gW = c.w;
    s.gW2 = c.w / 2;
    s.gH2 = c.viewH2;
    screen().openCharInMap();
    EXPECT_TRUE(s.isPaintCharInMap);
    EXPECT_TRUE(screen().windowKeyLock);
    EXPECT_EQ(s.popupX, c.x);
    EXPECT_EQ(s.popupY, c.y);
    EXPECT_EQ(s.popupW, c.width);
    EXPECT_EQ(s.popupH, c.height);
    EXPECT_EQ(screen().right, screen().cmdCloseAll);
  }
  // The chosen character's row is focused again; one who left gives -1.
  screen().cLastFocusID = 6;
  screen().openCharInMap();
  EXPECT_EQ(s.indexRow, 1);
  screen().cLastFocusID = 9;
  screen().openCharInMap();
  EXPECT_EQ(s.indexRow, -1);
  // Zero is handled apart from an id that has left. Neither 0 nor 9 is in the list, yet 9 gives
  // row -1, while 0 gives row 0 and resets the chosen id to -1.
  screen().cLastFocusID = 0;
  screen().openCharInMap();
  EXPECT_EQ(s.indexRow, 0);
  EXPECT_EQ(screen().cLastFocusID, -1);
}

TEST_F(NavListsTest, ChoosingAndGivingUpAPlayer) {
  auto& s = scr();
  other(5);
  auto him = other(6);
  // A monster is focused first so that the later null check shows that choosing a player drops it.
  me().mobFocus = std::make_shared<Mob>();
  screen().openCharInMap();
  s.indexRow = 1;
  screen().setCharFocusCommand();
  screen().left->performAction();
  EXPECT_EQ(screen().cLastFocusID, 6);
  EXPECT_EQ(me().charFocus, him);
  EXPECT_EQ(me().mobFocus, nullptr);
  EXPECT_TRUE(Char::st().isManualFocus);
  EXPECT_FALSE(s.isPaintCharInMap);
  EXPECT_FALSE(screen().windowKeyLock);
  // Reopened, his row offers the give-up key.
  screen().openCharInMap();
  // Row 1 is not set by hand this time: the opener finds it from the chosen id 6, and the setter
  // then sees the chosen character under the cursor.
  screen().setCharFocusCommand();
  ASSERT_EQ(keyOf(screen().left), (Key{"Bỏ chọn", 14002}));
  screen().left->performAction();
  EXPECT_EQ(screen().cLastFocusID, -1);
  EXPECT_EQ(me().charFocus, nullptr);
  EXPECT_FALSE(Char::st().isManualFocus);
  EXPECT_FALSE(s.isPaintCharInMap);
  // An unfocusable character only closes the window.
  him->untargetable = true;
  screen().openCharInMap();
  s.indexRow = 1;
  // Calls the choosing action directly, without going through a soft key, so the refusal tested
  // here belongs to the action itself.
  screen().actionPerform(14003, {});
  EXPECT_EQ(me().charFocus, nullptr);
  EXPECT_EQ(screen().cLastFocusID, -1);
  EXPECT_FALSE(s.isPaintCharInMap);
}

TEST_F(NavListsTest, TheSkillCursorStepsOverFilledSlots) {
  auto& s = scr();
  auto a = std::make_shared<Skill>(), b = std::make_shared<Skill>();
  auto tmpl = std::make_shared<SkillTemplate>();
  tmpl->type = 2;
  a->template_ = tmpl;
  b->template_ = tmpl;
  // One filled slot is not enough to start the cursor: it stays at -1 and no centre key appears.
  s.onScreenSkill = {a, nullptr, nullptr, nullptr, nullptr, nullptr};
  screen().stepSkillBarCursor();
  EXPECT_EQ(screen().skillBarSlot, -1);
  EXPECT_EQ(screen().center, nullptr);
  s.onScreenSkill = {a, b, nullptr, nullptr, nullptr, nullptr};
  me().myskill = b;
  // The first step lands on slot 0 although the skill in hand, b, is in slot 1. The third passes
  // the four empty slots and wraps to 0, so the centre key below takes a.
  const int want[] = {0, 1, 0};
  for (int w : want) {
    screen().stepSkillBarCursor();
    EXPECT_EQ(screen().skillBarSlot, w);
  }
  EXPECT_TRUE(s.isSkillBarCursor);
  EXPECT_EQ(keyOf(screen().center), (Key{"", 11059}));
  screen().center->performAction();
  EXPECT_EQ(me().myskill, a);
}

TEST_F(NavListsTest, FightStopClearsTheAutomaticFight) {
  // The fight through the fire key on a monster, held in place by a third press.
  me().arrItemBody.assign(2, nullptr);
  me().arrItemBody[1] = std::make_shared<Item>();
  me().myskill = std::make_shared<Skill>();
  me().mobFocus = std::make_shared<Mob>();
  startAutoFight();
  holdPlace();
  // An assertion, because without the standing fight switched on first the checks after the stop
  // could pass without it having done anything.
  ASSERT_TRUE(me().standFire);
  screen().stopAutoFight();
  EXPECT_EQ(scr().auto_, 0);
  EXPECT_FALSE(screen().standFireToggle);
  EXPECT_FALSE(me().standFire);
}

TEST_F(NavListsTest, CellCountOfTheItemWindows) {
  struct Case {
    const char* name;
    std::function<void()> open;
    int want;
  };
  // The items are null pointers, so only the length of an array can affect the count.
  auto items = [](size_t n) { return std::vector<std::shared_ptr<Item>>(n); };
  const Case cases[] = {
      {"split on tab 0",
       [&] {
         // The bag's 60 items do not matter on this tab: the count stays 24.
         scr().isPaintSplit = true;
         me().arrItemBag = items(60);
       },
       24},
      {"bag of 40 on tab 1",
       [&] {
         scr().isPaintNonNam = true;
         scr().indexMenu = 1;
         me().arrItemBag = items(40);
       },
       40},
      {"13 elite goods",
       [&] {
         scr().isPaintEliteShop = true;
         // Shop grids have at least 30 cells, and longer lists are rounded up to full rows of six:
         // 13 goods give 30, 37 give 42, and the fashion store's 31 give 36. The bag of 40 and the
         // box of 50 are not rounded.
         scr().arrItemElites = items(13);
       },
       30},
      {"37 elite goods",
       [&] {
         scr().isPaintEliteShop = true;
         scr().arrItemElites = items(37);
       },
       42},
      {"upgrade on tab 0", [&] { scr().isPaintUpGrade = true; }, 18},
      {"box of 50",
       [&] {
         scr().isPaintBox = true;
         me().arrItemBox = items(50);
       },
       50},
      {"fashion store on tab 52",
       [&] {
         scr().isPaintStore = true;
         scr().indexMenu = 52;
         scr().arrItemFashion = items(31);
       },
       36},
      {"pick-up list", [&] { scr().isPaintPickItem = true; }, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Closes the window opened by the previous case, so that one flag decides the count. The item
    // arrays are not emptied here, and the tab is set back by hand on the next line.
    screen().resetButton();
    scr().indexMenu = 0;
    c.open();
    EXPECT_EQ(screen().gridCellCount(), c.want);
  }
}

}  // namespace
}  // namespace qel::test
