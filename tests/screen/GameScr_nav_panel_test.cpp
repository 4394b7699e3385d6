// The personal information panel, clan, task, alert and chat windows of the in-game screen:
// tab wraps for the own character and another player, the title-strip arrows, the bag grid,
// skill list, potential rows and their menu, the info list, the slot tables and their boxes;
// the clan soft keys by role and tab and its fetches; the alert line's name or link; the chat
// window's tab wrap.
#include <gtest/gtest.h>

#include "screen/GameScr_nav_support.h"
#include "ui/ChatManager.h"
#include "ui/Menu.h"
#include "world/Clan.h"
#include "world/Clan_ThanThu.h"
#include "world/Item.h"
#include "world/Member.h"
#include "world/NClass.h"

namespace qel::test {
namespace {

class NavPanelTest : public NavTest {
 protected:
  void SetUp() override {
    NavTest::SetUp();
    auto& s = scr();
    s.isPaintInfoMe = true;
    s.currentCharViewInfo = Char::gIPtr();
    s.popupX = 72;
    s.popupY = 20;
    s.popupW = 175;
    s.popupH = 200;
    s.indexSize = 20;
    s.indexMenu = 0;
    s.indexTitle = 0;
  }
  // One frame of the panel with that key pressed.
  static void key(int k) {
    press(k);
    screen().updateKeyInfoMe();
  }
  static std::shared_ptr<Char> stranger() {
    auto c = std::make_shared<Char>();
    c->charID = 99;
    return c;
  }
};

TEST_F(NavPanelTest, TabRowWrapsForTheOwnCharacterAndAnother) {
  struct Case {
    bool own;
    int lang, from, key, to;
  };
  const Case cases[] = {
      {true, 0, 0, nav::kLeft, 7},  {true, 1, 0, nav::kLeft, 7},   {true, 0, 7, nav::kRight, 0},
      {false, 0, 3, nav::kLeft, 5}, {false, 0, 5, nav::kRight, 3}, {false, 0, 4, nav::kRight, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.own << " " << c.lang << " " << c.from);
    mResources::setLanguage(c.lang);
    scr().currentCharViewInfo = c.own ? Char::gIPtr() : stranger();
    scr().indexMenu = c.from;
    scr().indexTitle = 0;
    key(c.key);
    EXPECT_EQ(scr().indexMenu, c.to);
    EXPECT_EQ(scr().indexSelect, 0);
    EXPECT_EQ(scr().indexRow, -1);
    EXPECT_FALSE(anyKey());
  }
  mResources::setLanguage(0);
  // Tab 0 offers "Sắp xếp"; down enters the tab.
  scr().currentCharViewInfo = Char::gIPtr();
  scr().indexMenu = 0;
  key(nav::kDown);
  EXPECT_EQ(scr().indexTitle, 1);
  EXPECT_EQ(keyOf(screen().right), (Key{"Đóng", 11086}));
}

TEST_F(NavPanelTest, TitleStripArrowsAndItsMiddle) {
  struct Case {
    bool own;
    int from, x, to;
  };
  // gW2 is 160: the left arrow spans 70 to 130, the right one 180 to 240.
  const Case cases[] = {
      {true, 0, 100, 7},  {true, 7, 200, 0},  {true, 2, 160, 2},
      {false, 3, 100, 7}, {false, 7, 200, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.own << " " << c.from << " " << c.x);
    scr().currentCharViewInfo = c.own ? Char::gIPtr() : stranger();
    scr().indexMenu = c.from;
    scr().isPaintItemInfo = true;
    tap(c.x, 30);
    screen().updateKeyInfoMe();
    EXPECT_EQ(scr().indexMenu, c.to);
    EXPECT_EQ(scr().indexTitle, 1);
    EXPECT_EQ(scr().indexSelect, -1);
    EXPECT_FALSE(scr().isPaintItemInfo);
    EXPECT_FALSE(released());
  }
}

TEST_F(NavPanelTest, BagGridSkillListAndInfoList) {
  auto& s = scr();
  me().arrItemBag.assign(14, nullptr);
  s.indexTitle = 1;
  struct Case {
    int tab, from, key, title, to;
  };
  // Bag: 14 cells of 6 a row. Skills: three; the row moves over the details lines.
  const Case bag[] = {
      {0, 0, nav::kLeft, 1, 13}, {0, 13, nav::kRight, 1, 0}, {0, 8, nav::kDown, 1, 8},
      {0, 7, nav::kDown, 1, 13}, {0, 3, nav::kUp, 0, 0},     {0, 9, nav::kUp, 1, 3},
      {1, 0, nav::kLeft, 1, 2},  {1, 2, nav::kRight, 1, 0},
  };
  me().nClass = std::make_shared<NClass>();
  me().nClass->skillTemplates.resize(3);
  for (const Case& c : bag) {
    SCOPED_TRACE(testing::Message() << c.tab << " " << c.from << " " << c.key);
    s.indexMenu = c.tab;
    s.indexTitle = 1;
    s.indexSelect = c.from;
    key(c.key);
    EXPECT_EQ(s.indexTitle, c.title);
    EXPECT_EQ(s.indexSelect, c.to);
  }
  // Skill details: up from -1 leaves for the tab row; down wraps at the painted lines.
  s.indexMenu = 1;
  s.indexTitle = 1;
  s.indexRowMax = 2;
  s.indexRow = 1;
  key(nav::kDown);
  EXPECT_EQ(s.indexRow, 0);
  key(nav::kUp);
  EXPECT_EQ(s.indexRow, -1);
  key(nav::kUp);
  EXPECT_EQ(s.indexTitle, 0);
  // Info list: row 0 up returns to the tab row.
  s.indexMenu = 3;
  s.indexTitle = 1;
  s.indexRow = -1;
  s.indexRowMax = 4;
  key(nav::kDown);
  EXPECT_EQ(s.indexRow, 1);
  key(nav::kUp);
  key(nav::kUp);
  EXPECT_EQ(s.indexTitle, 0);
  EXPECT_EQ(s.indexRow, -1);
}

TEST_F(NavPanelTest, PotentialRowsAndTheSecondTapMenu) {
  auto& s = scr();
  s.indexMenu = 2;
  s.indexTitle = 4;
  key(nav::kDown);
  EXPECT_EQ(s.indexTitle, 1);
  key(nav::kUp);
  EXPECT_EQ(s.indexTitle, 0);
  // Rows start 52 below the window, 32 apart; the box's last three pixel rows pick none.
  s.indexTitle = 1;
  tap(100, 20 + 52 + 32 + 5);
  screen().updateKeyInfoMe();
  EXPECT_EQ(s.indexTitle, 2);
  EXPECT_EQ(screen().lastPointRow, 2);
  tap(100, 20 + 52 + 129);
  screen().updateKeyInfoMe();
  EXPECT_EQ(s.indexTitle, 2);
  ASSERT_FALSE(canvas().menu->showMenu);
  tap(100, 20 + 52 + 32 + 20);
  screen().updateKeyInfoMe();
  ASSERT_TRUE(canvas().menu->showMenu);
  ASSERT_EQ(canvas().menu->menuItems->size(), 2);
  EXPECT_EQ(keyOf(canvas().menu->menuItems->elementAt(0)), (Key{"Cộng", 11064}));
  EXPECT_EQ(keyOf(canvas().menu->menuItems->elementAt(1)), (Key{"Cộng nhiều", 11065}));
}

TEST_F(NavPanelTest, SlotTablesOfEquipmentMountAndDestiny) {
  struct Case {
    int tab, from, key, title, to;
  };
  const Case cases[] = {
      {4, 15, nav::kRight, 1, 0}, {4, 15, nav::kDown, 1, 0},  {4, 0, nav::kLeft, 1, 15},
      {4, 9, nav::kUp, 1, 7},     {4, 10, nav::kDown, 1, 11}, {4, 1, nav::kUp, 0, 0},
      {4, 6, nav::kDown, 1, 8},   {5, 0, nav::kRight, 1, 4},  {5, 3, nav::kDown, 1, 0},
      {5, 4, nav::kUp, 0, 0},     {5, 2, nav::kLeft, 1, 4},   {6, 4, nav::kRight, 1, 2},
      {7, 2, nav::kDown, 1, 0},   {7, 3, nav::kUp, 0, 0},     {7, 0, nav::kRight, 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tab << " " << c.from << " " << c.key);
    scr().indexMenu = c.tab;
    scr().biJuuPage = 0;
    scr().indexTitle = 1;
    scr().indexSelect = c.from;
    key(c.key);
    EXPECT_EQ(scr().indexTitle, c.title);
    EXPECT_EQ(scr().indexSelect, c.to);
  }
}

TEST_F(NavPanelTest, SlotBoxesTakeTheFocus) {
  auto& s = scr();
  // Equipment: left column, right column (from the press), bottom row.
  struct Box {
    int x, y, slot;
  };
  s.indexMenu = 4;
  for (const Box& b : {Box{80, 20 + 35 + 45, 4}, Box{72 + 175 - 25, 20 + 35 + 5, 1},
                       Box{72 + 4 + 45, 20 + 170, 12}}) {
    SCOPED_TRACE(b.slot);
    tap(b.x, b.y);
    screen().updateKeyInfoMe();
    EXPECT_EQ(s.indexSelect, b.slot);
  }
  // Mounts: the boxes the opener placed; an empty slot closes the details panel.
  s.indexMenu = 5;
  screen().doMiniMenuInforMe();
  ASSERT_EQ(screen().infoSlotX.size(), 5u);
  s.isPaintItemInfo = true;
  const auto& xs = screen().infoSlotX;
  const auto& ys = screen().infoSlotY;
  EXPECT_EQ(xs[3] - xs[0], 126);
  EXPECT_EQ(ys[1] - ys[0], 35);
  tap(xs[3] + 5, ys[3] + 5);
  screen().updateKeyInfoMe();
  EXPECT_EQ(s.indexSelect, 3);
  EXPECT_FALSE(s.isPaintItemInfo);
  // The large box is 84 x 75.
  tap(xs[4] + 80, ys[4] + 70);
  screen().updateKeyInfoMe();
  EXPECT_EQ(s.indexSelect, 4);
  s.indexMenu = 7;
  screen().doMiniMenuInforMe();
  ASSERT_EQ(xs.size(), 4u);
  EXPECT_EQ(xs[2] - xs[0], 126 - 2 * 20 - 17);
  tap(xs[3] + 2, ys[3] + 2);
  screen().updateKeyInfoMe();
  EXPECT_EQ(s.indexSelect, 3);
}

TEST_F(NavPanelTest, PicksInTheBagAndTheSkillList) {
  auto& s = scr();
  placeList(s.scrMain);
  auto held = std::make_shared<Item>();
  held->indexUI = 2;
  me().arrItemBag = {nullptr, nullptr, held, nullptr};
  const auto details = requestsOf([] { Service::gI().requestItemInfo(3, 2); });
  s.indexMenu = 0;
  s.indexTitle = 1;
  auto frame = [] { screen().updateKeyInfoMe(); };
  // A held cell asks for its details; an empty one closes them and offers "Sắp xếp".
  SendQueue::gI().clear();
  pickRow(2, frame);
  EXPECT_EQ(s.indexSelect, 2);
  EXPECT_EQ(sent(), details);
  s.isPaintItemInfo = true;
  pickRow(3, frame);
  EXPECT_EQ(s.indexSelect, 3);
  EXPECT_FALSE(s.isPaintItemInfo);
  EXPECT_EQ(keyOf(screen().left), (Key{"Sắp xếp", 110221}));
  // A pick past the skill list focuses none.
  me().nClass = std::make_shared<NClass>();
  me().nClass->skillTemplates.resize(2);
  s.indexMenu = 1;
  pickRow(3, frame);
  EXPECT_EQ(s.indexSelect, -1);
  EXPECT_EQ(s.indexRow, 0);
}

class NavClanTest : public NavTest {
 protected:
  void SetUp() override {
    NavTest::SetUp();
    auto& s = scr();
    s.isPaintClan = true;
    s.popupX = 72;
    s.popupY = 20;
    s.popupW = 175;
    s.vClan.removeAllElements();
    s.vClan.addElement(std::make_shared<Member>(0, 10, 4, "Tôi", 0, true));
    s.vClan.addElement(std::make_shared<Member>(0, 10, 0, "Bạn", 0, true));
    Char::st().clan = std::make_shared<Clan>();
    me().cClanName = "Gia";
  }
};

TEST_F(NavClanTest, SoftKeysByRoleAndTab) {
  struct Case {
    const char* name;
    int tab, title, role, row;
    Key left, center;
  };
  const Case cases[] = {
      {"info, master", 0, 0, 4, 0, {"Tộc trưởng", 14004}, {"Đóng góp", 14010}},
      {"info, chief elder, list", 0, 1, 3, 0, {"Tộc phó", 14004}, {"Xem", 140101}},
      {"info, elder", 0, 2, 2, 0, {"Trưởng lão", 14004}, {"Đóng góp", 14010}},
      {"info, member", 0, 0, 0, 0, {"-", 0}, {"Đóng góp", 14010}},
      {"members, own row", 1, 1, 4, 0, {"Tộc trưởng", 14005}, {"-", 0}},
      {"members, another row", 1, 1, 3, 1, {"Tộc phó", 14005}, {"Chọn", 14006}},
      {"members, member role", 1, 1, 1, 1, {"Thành viên", 14005}, {"Chọn", 14006}},
      {"members, past the list", 1, 1, 4, 5, {"-", 0}, {"-", 0}},
      {"warehouse without items", 2, 1, 4, 0, {"-", 0}, {"-", 0}},
      {"statistic", 3, 1, 4, 0, {"-", 0}, {"-", 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scr().indexMenu = c.tab;
    scr().indexTitle = c.title;
    scr().indexRow = c.row;
    me().ctypeClan = static_cast<int8_t>(c.role);
    screen().setClanCommand();
    EXPECT_EQ(keyOf(screen().left), c.left);
    EXPECT_EQ(keyOf(screen().center), c.center);
  }
  // No clan name: no centre key on tab 0; the warehouse with items at the list.
  me().cClanName.clear();
  scr().indexMenu = 0;
  screen().setClanCommand();
  EXPECT_EQ(screen().center, nullptr);
  Char::st().clan->items.resize(3);
  scr().indexMenu = 2;
  scr().indexTitle = 1;
  screen().setClanCommand();
  EXPECT_EQ(keyOf(screen().left), (Key{"Chọn", 1508}));
  EXPECT_EQ(keyOf(screen().center), (Key{"Xem", 1509}));
  canvas().isTouchControlLargeScreen = true;
  screen().setClanCommand();
  EXPECT_EQ(screen().center, nullptr);
  // Online members only, none painted: no centre key.
  scr().isViewClanMemOnline = true;
  screen().clanRowsPainted = 0;
  scr().indexMenu = 1;
  scr().indexRow = 1;
  screen().setClanCommand();
  EXPECT_EQ(screen().center, nullptr);
}

TEST_F(NavClanTest, TabsFetchWhatTheyShow) {
  Service& net = Service::gI();
  const auto members = requestsOf([&] { net.requestClanMember(); });
  const auto items = requestsOf([&] { net.requestClanItem(); });
  const auto log = requestsOf([&] { net.requestClanLog(); });
  struct Case {
    int from, key;
    bool stale;
    std::vector<Sent> want;
  };
  const Case cases[] = {
      {0, nav::kRight, false, {}},  {0, nav::kRight, true, members}, {1, nav::kRight, false, items},
      {2, nav::kRight, false, log}, {3, nav::kRight, false, items},  {0, nav::kLeft, false, items},
      {4, nav::kRight, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " " << c.key << " " << c.stale);
    scr().indexMenu = c.from;
    scr().indexTitle = 0;
    scr().needsClanMembers = c.stale;
    SendQueue::gI().clear();
    press(c.key);
    screen().updateKeyClan();
    EXPECT_EQ(sent(), c.want);
    EXPECT_FALSE(scr().needsClanMembers);
    EXPECT_FALSE(anyKey());
  }
  // A tap in the title strip between the arrows fetches the tab again.
  scr().indexMenu = 2;
  SendQueue::gI().clear();
  tap(160, 30);
  screen().updateKeyClan();
  EXPECT_EQ(sent(), items);
  EXPECT_EQ(scr().indexMenu, 2);
  EXPECT_EQ(scr().indexTitle, 1);
  // The left arrow steps the tab, wrapping.
  scr().indexMenu = 0;
  SendQueue::gI().clear();
  tap(100, 30);
  screen().updateKeyClan();
  EXPECT_EQ(scr().indexMenu, 4);
  EXPECT_EQ(sent(), items);
}

TEST_F(NavClanTest, ListRowsWarehouseGridAndGuardians) {
  auto& s = scr();
  // Down from the tabs enters the list only with a clan record.
  s.indexMenu = 1;
  s.indexTitle = 0;
  press(nav::kDown);
  screen().updateKeyClan();
  EXPECT_EQ(s.indexTitle, 1);
  s.indexRowMax = 2;
  s.indexRow = 1;
  press(nav::kDown);
  screen().updateKeyClan();
  EXPECT_EQ(s.indexRow, 0);
  press(nav::kUp);
  screen().updateKeyClan();
  EXPECT_EQ(s.indexTitle, 0);
  Char::st().clan.reset();
  press(nav::kDown);
  screen().updateKeyClan();
  EXPECT_EQ(s.indexTitle, 0);
  // Info tab: two levels.
  Char::st().clan = std::make_shared<Clan>();
  s.indexMenu = 0;
  s.indexTitle = 1;
  press(nav::kDown);
  screen().updateKeyClan();
  EXPECT_EQ(s.indexTitle, 2);
  // Warehouse grid of 8 items.
  Char::st().clan->items.resize(8);
  s.indexMenu = 2;
  s.indexTitle = 1;
  s.indexSelect = 7;
  press(nav::kRight);
  screen().updateKeyClan();
  EXPECT_EQ(s.indexSelect, 0);
  press(nav::kDown);
  screen().updateKeyClan();
  EXPECT_EQ(s.indexSelect, 6);
  press(nav::kDown);
  screen().updateKeyClan();
  EXPECT_EQ(s.indexSelect, 6);
  // Guardians: left and right clamp.
  s.vClanThanThu.removeAllElements();
  for (int i = 0; i < 2; ++i) s.vClanThanThu.addElement(std::make_shared<Clan_ThanThu>());
  s.indexMenu = 4;
  screen().indexThanThu = 1;
  press(nav::kRight);
  screen().updateKeyClan();
  EXPECT_EQ(screen().indexThanThu, 1);
  press(nav::kLeft);
  screen().updateKeyClan();
  press(nav::kLeft);
  screen().updateKeyClan();
  EXPECT_EQ(screen().indexThanThu, 0);
  // A tap on the second cell of the painted row chooses it; one beside the row does not.
  screen().xThanThu = 100;
  screen().yThanThu = 150;
  screen().sizeThanThu = 18;
  s.indexTitle = 1;
  tap(123 + 8, 150 - 8);
  screen().updateKeyClan();
  EXPECT_EQ(screen().indexThanThu, 1);
  tap(160, 150);
  screen().updateKeyClan();
  EXPECT_EQ(screen().indexThanThu, 1);
}

TEST_F(NavPanelTest, TaskWindowRows) {
  auto& s = scr();
  s.isPaintInfoMe = false;
  s.isPaintTask = true;
  s.indexTitle = 0;
  press(nav::kDown);
  screen().updateKeyTask();
  EXPECT_EQ(s.indexTitle, 1);
  EXPECT_EQ(s.indexRow, -1);
  s.indexRowMax = 2;
  press(nav::kDown);
  screen().updateKeyTask();
  EXPECT_EQ(s.indexRow, 1);
  press(nav::kDown);
  screen().updateKeyTask();
  EXPECT_EQ(s.indexRow, 0);
  press(nav::kUp);
  screen().updateKeyTask();
  EXPECT_EQ(s.indexTitle, 0);
}

TEST_F(NavPanelTest, AlertLineGivesANameOrALink) {
  struct Case {
    const char* line;
    const char* name;
    const char* link;
    Key center;
  };
  const Case cases[] = {
      {"c1@Lan chào", "Lan", "", {"Chọn", 12009}},
      {"c1Gặp @Đức ở làng", "Đức", "", {"Chọn", 12009}},
      {"c1@Tôi", "", "", {"-", 0}},
      {"c1@Thông báo Server", "", "", {"-", 0}},
      {"c1@Thông nhé", "", "", {"-", 0}},
      {"@L", "", "", {"-", 0}},
      {"c1 vào đây @", "", "", {"-", 0}},
      {"@@", "", "", {"-", 0}},
      {"c1Xem http://x.vn/a @Lan", "", "http://x.vn/a @Lan", {"Mở link", 12000}},
  };
  auto& s = scr();
  s.isPaintInfoMe = false;
  s.isPaintAlert = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    screen().texts = {"c0first", c.line};
    s.indexRow = 0;
    press(nav::kDown);
    screen().updateKeyAlert();
    EXPECT_EQ(s.indexRow, 1);
    EXPECT_EQ(screen().alertName.value_or(""), c.name);
    EXPECT_EQ(screen().alertLink.value_or(""), c.link);
    EXPECT_EQ(keyOf(screen().center), c.center);
    EXPECT_FALSE(anyKey());
  }
  // Down wraps to the first line, up from it to the last.
  press(nav::kDown);
  screen().updateKeyAlert();
  EXPECT_EQ(s.indexRow, 0);
  press(nav::kUp);
  screen().updateKeyAlert();
  EXPECT_EQ(s.indexRow, 1);
  // The link key opens nothing and spends only the action.
  screen().center->performAction();
  EXPECT_TRUE(s.isPaintAlert);
  // The opener gives the window one line per line of its text.
  screen().openAlert("Tin", "c0một\nc1@An đây", false);
  ASSERT_EQ(screen().texts.size(), 2u);
  s.indexRow = 0;
  press(nav::kDown);
  screen().updateKeyAlert();
  EXPECT_EQ(screen().alertName.value_or(""), "An");
}

TEST_F(NavPanelTest, ChatWindowTabsWrap) {
  auto& s = scr();
  s.isPaintInfoMe = false;
  s.isPaintMessage = true;
  ChatManager& chat = ChatManager::gI();
  const int n = chat.chatTabs.size();
  ASSERT_GE(n, 2);
  chat.currentTabIndex = 0;
  press(nav::kLeft);
  screen().updateKeyMessage();
  EXPECT_EQ(chat.currentTabIndex, n - 1);
  // The window leaves the keys set for the key update.
  EXPECT_TRUE(anyKey());
  canvas().keyPressedz.fill(false);
  press(nav::kRight);
  screen().updateKeyMessage();
  EXPECT_EQ(chat.currentTabIndex, 0);
  EXPECT_TRUE(s.isPaintMessage);
  // The title strip's right arrow steps forward.
  canvas().keyPressedz.fill(false);
  tap(200, 30);
  screen().updateKeyMessage();
  EXPECT_EQ(chat.currentTabIndex, 1);
}

}  // namespace
}  // namespace qel::test
