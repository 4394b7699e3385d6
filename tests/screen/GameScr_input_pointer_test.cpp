// The in-game pointer pass: the direction buttons held and slid, releases, the fire button, a
// dragged press, the analog pad, the potion and change-target buttons, the skill bar in both
// forms, the message notices, the chat button, the mini-map's map button and the world taps with
// their order.
#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "screen/InputTestSupport.h"
#include "ui/ChatManager.h"
#include "ui/ChatTab.h"
#include "ui/InfoDlg.h"
#include "ui/MapScr.h"
#include "world/FightTestSupport.h"
#include "world/ItemMap.h"
#include "world/MobTemplate.h"
#include "world/Npc.h"
#include "world/TileMap.h"

namespace qel {
namespace {

class PointerTest : public test::InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    canvas().isTouch = true;
    auto& s = screen();
    // Up at (40, 200), left at (10, 240), right from 75 to 115 at 240, fire at (330, 230), the
    // potions and the change-target button at the top right, chat at (200, 260).
    s.upBtnX = 40, s.upBtnY = 200;
    s.leftBtnX = 10, s.leftBtnY = 240;
    s.rightBtnX = 80, s.rightBtnY = 240;
    s.fireBtnX = 330, s.fireBtnY = 230;
    s.mpBtnX = 250, s.mpBtnY = 10;
    s.hpBtnX = 290, s.hpBtnY = 10;
    s.focusBtnX = 340, s.focusBtnY = 60;
    s.xC = 200, s.yC = 260;
    me().ctaskId = 5;
    me().statusMe = 5;  // the movement keys do nothing: the flags stay as the pass left them
    scr().left = scr().center = scr().right = nullptr;
  }
  // The pointer down at (x, y); a new press begins there.
  static void down(int x, int y, bool click = true) {
    auto& c = canvas();
    if (!c.isPointerDown) c.pxLast = x, c.pyLast = y;
    c.px = x, c.py = y;
    c.isPointerDown = true;
    c.isPointerClick = click;
    c.isPointerJustRelease = false;
  }
  // The pointer released at (x, y) (a tap when the press did not move).
  static void up(int x, int y, bool click = true) {
    auto& c = canvas();
    if (!c.isPointerDown) c.pxLast = x, c.pyLast = y;
    c.px = x, c.py = y;
    c.isPointerDown = false;
    c.isPointerClick = click;
    c.isPointerJustRelease = true;
  }
  static bool held(int k) { return canvas().keyHold[static_cast<size_t>(k)]; }
  static bool pressed(int k) { return canvas().keyPressedz[static_cast<size_t>(k)]; }
  static int touch() { return mScreen::st().keyTouch; }
  // The skill bar at (2, 50), its first n buttons holding skills of templates 40, 41, ...
  void skillBar(int n) {
    auto& s = screen();
    for (int i = 0; i < n; ++i) {
      auto k = skill({.templateId = 40 + i, .type = 1});
      s.onScreenSkill[static_cast<size_t>(i)] = k;
      me().vSkill.addElement(k);
    }
    s.skillSlotDx = {2, 0, 0, 0, 0, 0};
    s.skillSlotY = {50, 0, 0, 0, 0, 0};
  }
  // A monster that a tap can focus, its box 20 x 30 above its feet.
  static std::shared_ptr<Mob> tappableMob(int x, int y) {
    if (Mob::st().arrMobTemplate.empty())
      Mob::st().arrMobTemplate.push_back(std::make_shared<MobTemplate>());
    auto m = mob(x, y);
    m->isBoss = true;
    m->w = 20;
    m->h = 30;
    return m;
  }
};

TEST_F(PointerTest, DirectionButtonsHoldWhileTouchedAndSlideAcross) {
  struct Step {
    const char* what;
    int x, y;
    bool click;
    std::vector<int> holds;
    int touch;
  };
  const Step steps[] = {
      {"left", 20, 250, true, {4}, 4},
      {"slid onto right", 100, 250, true, {6}, 6},
      {"dragged onto up", 45, 205, false, {2}, 3},
      {"up-left", 15, 210, false, {1}, -1},
      {"up-right", 100, 210, false, {3}, -1},
      {"off every button", 200, 100, false, {}, -1},
  };
  for (const Step& s : steps) {
    down(s.x, s.y, s.click);
    frame(1);
    std::vector<int> holds;
    for (int k : {1, 2, 3, 4, 6})
      if (held(k)) holds.push_back(k);
    EXPECT_EQ(holds, s.holds) << s.what;
    EXPECT_EQ(touch(), s.touch) << s.what;
  }
}

TEST_F(PointerTest, ADirectionButtonEndsTheFightAndItsHoldAndRuns) {
  me().statusMe = 1;
  focusMob(700, 300);  // out of reach: the fight only walks
  test::startAutoFight();
  test::holdPlace();
  ASSERT_TRUE(me().standFire);
  down(20, 250);  // the left button, held
  frame(1);
  EXPECT_EQ(screen().auto_, 0);
  EXPECT_FALSE(scr().standFireToggle);
  frame(1);  // turned round, then runs
  EXPECT_EQ(me().statusMe, 2);
  EXPECT_LT(me().cvx, 0);
}

TEST_F(PointerTest, AReleaseClearsTheDirectionsButNotFire) {
  for (int k : {1, 2, 3, 4, 5, 6}) canvas().keyHold[static_cast<size_t>(k)] = true;
  up(200, 100);
  frame(1);
  for (int k : {1, 2, 3, 4, 6}) EXPECT_FALSE(held(k)) << k;
  EXPECT_TRUE(held(5));
}

TEST_F(PointerTest, TheFireButtonHoldsAndPressesOnRelease) {
  down(340, 240);
  frame(1);
  EXPECT_TRUE(held(5));
  EXPECT_FALSE(pressed(5));
  EXPECT_EQ(touch(), 5);
  up(340, 240, false);  // even a dragged press fires
  frame(1);
  EXPECT_TRUE(pressed(5));
}

TEST_F(PointerTest, PotionAndChangeTargetButtonsNeedATapAndTheSecondTask) {
  me().arrItemBag.assign(4, nullptr);
  put(me().arrItemBag, 2, item(tmpl(600, 17)));
  me().statusMe = 1;
  up(255, 15, false);  // dragged
  EXPECT_TRUE(frame(1).empty());
  me().ctaskId = 1;
  up(255, 15);
  EXPECT_TRUE(frame(1).empty());
  me().ctaskId = 2;
  up(255, 15);
  EXPECT_EQ(frame(1), (std::vector<std::string>{"11: 2"}));
  // The change-target button consumes its tap.
  up(345, 65);
  frame(1);
  EXPECT_FALSE(canvas().isPointerJustRelease);
  EXPECT_FALSE(canvas().isPointerClick);
}

TEST_F(PointerTest, ALongPressOnChangeTargetOpensThePlayersInTheZone) {
  struct Case {
    const char* name;
    int64_t heldMs;
    bool click;  // the press has not moved
    int x, y;
    bool opens;
  };
  for (const Case& c :
       {Case{"799 ms", 799, true, 345, 65, false}, Case{"800 ms", 800, true, 345, 65, true},
        Case{"moved", 900, false, 345, 65, false},
        Case{"outside the button", 900, true, 300, 65, false}}) {
    scr().resetButton();
    scr().cLastFocusID = -1;
    canvas().isPointerDown = false;
    down(c.x, c.y, c.click);
    canvas().lastTimePress = Clock::now() - c.heldMs;
    frame(1);
    EXPECT_EQ(screen().isPaintCharInMap, c.opens) << c.name;
    EXPECT_EQ(scr().windowKeyLock, c.opens) << c.name;
  }
}

TEST_F(PointerTest, TheAnalogPadReplacesTheButtons) {
  auto& s = screen();
  s.rightBtnX = 300, s.rightBtnY = 100;  // the right button outside the pad's quarter
  s.pad = std::make_shared<InfoDlg>();
  canvas().isAnalog = true;
  down(310, 110);
  frame(1);
  EXPECT_FALSE(held(6));
  canvas().isAnalog = false;
  frame(1);
  EXPECT_TRUE(held(6));
}

TEST_F(PointerTest, TheSkillBarFiresTheTappedButtonOrTheLast) {
  auto& s = screen();
  skillBar(6);
  s.indexSelect = -3;
  struct Case {
    const char* what;
    bool horizontal;
    int skillBarY, x, y;
    int fired;  // template id, -1 none
  };
  // Vertical: (2, 50), 30 x 150. Horizontal: (2, 50), 180 x 30.
  const Case cases[] = {
      {"vertical, slot 1", false, 0, 5, 80, 41},
      {"vertical, the last edge", false, 0, 5, 200, 45},
      {"vertical, below 0 counts as 0", false, 30, 5, 52, 40},
      {"horizontal, slot 2", true, 0, 70, 60, 42},
      {"horizontal, past the end", true, 0, 182, 60, 45},
      {"outside", true, 0, 190, 60, -1},
  };
  for (const Case& c : cases) {
    canvas().isTouchControl = c.horizontal;
    s.skillBarY = c.skillBarY;
    up(c.x, c.y);
    const std::vector<std::string> want =
        c.fired < 0 ? std::vector<std::string>{}
                    : std::vector<std::string>{"41: 0 " + std::to_string(c.fired)};
    EXPECT_EQ(frame(1), want) << c.what;
  }
  EXPECT_EQ(s.indexSelect, 0);
  // A dragged press fires nothing.
  up(70, 60, false);
  EXPECT_TRUE(frame(1).empty());
}

TEST_F(PointerTest, TheSkillBarChangesTheSkillWithoutThePlayerMenuThenFireOpensIt) {
  auto& s = screen();
  skillBar(2);
  me().statusMe = 1;
  me().charFocus = other(530, 300);  // 30 px away, may not be attacked
  ASSERT_FALSE(me().canAttack(me().charFocus));
  up(5, 80);  // the vertical bar's slot 1
  EXPECT_EQ(frame(1), (std::vector<std::string>{"41: 0 41"}));
  EXPECT_EQ(me().myskill, s.onScreenSkill[1]);
  EXPECT_TRUE(menuCaptions().empty());
  canvas().isPointerJustRelease = false;
  press(5);
  frame(1);
  EXPECT_FALSE(menuCaptions().empty());
}

TEST_F(PointerTest, NoticeTapsOpenTheWaitingTab) {
  ChatManager& chat = ChatManager::gI();
  chat.openPrivateTab("Bob");
  chat.openPrivateTab("Clan");  // a player who took the clan tab's English title
  chat.addToWaitList("Clan");
  chat.currentTabIndex = 0;
  scr().noticeX = {10, 150};
  scr().noticeY = {40, 40};
  // A popup window stops the scan.
  screen().isPaintAlert = true;
  up(20, 45);
  frame(1);
  EXPECT_EQ(chat.currentTabIndex, 0);
  screen().isPaintAlert = false;
  up(20, 45);
  frame(1);
  EXPECT_EQ(chat.currentTabIndex, 5);
  EXPECT_EQ(chat.currentTab()->ownerName, "Clan");
  EXPECT_EQ(chat.currentTab()->type, 2);
  EXPECT_TRUE(screen().isPaintMessage);
  EXPECT_EQ(scr().noticeX[0], -1);
  EXPECT_EQ(scr().noticeY[0], -1);
  // No partner waiting: the current tab stays. The party notice opens the party tab.
  auto closeWindow = [] { screen().isPaintMessage = screen().isPaintAlert = false; };
  closeWindow();
  chat.removeFromWaitList("Clan");
  chat.currentTabIndex = 2;
  scr().noticeX[0] = scr().noticeY[0] = 10;
  up(20, 15);
  frame(1);
  EXPECT_EQ(chat.currentTabIndex, 2);
  closeWindow();
  ChatManager::st().isMessagePt = true;
  up(160, 45);
  frame(1);
  EXPECT_EQ(chat.currentTabIndex, 1);
}

TEST_F(PointerTest, TheChatButtonOpensTheChatLine) {
  up(210, 270);
  frame(1);
  EXPECT_TRUE(ChatTextField::gI().isShow);
  EXPECT_FALSE(canvas().isPointerJustRelease);
}

TEST_F(PointerTest, ATapOnTheMiniMapOpensTheMapScreen) {
  auto& map = TileMap::st();
  map.posMiniMapX = 120, map.posMiniMapY = 100, map.wMiniMap = 60, map.hMiniMap = 42;
  struct Case {
    const char* what;
    int x, y;
    bool click;
    int typeMap;
    bool opens;
  } cases[] = {
      {"top left corner", 120, 100, true, 0, true},
      {"top right corner", 180, 100, true, 0, true},
      {"bottom left corner", 120, 142, true, 0, true},
      {"bottom right corner", 180, 142, true, 0, true},
      {"bottom edge", 150, 142, true, 0, true},
      {"dragged", 150, 120, false, 0, false},
      {"left of it", 119, 120, true, 0, false},
      {"right of it", 181, 120, true, 0, false},
      {"below it", 150, 143, true, 0, false},
      {"a map of kind 1", 150, 120, true, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    canvas().currentScreen = nullptr;
    map.typeMap = c.typeMap;
    up(c.x, c.y, c.click);
    frame(1);
    const auto& mapScr = MapScr::st().instance;
    EXPECT_EQ(mapScr && canvas().currentScreen == mapScr, c.opens);
  }
  // A press inside it opens nothing until it is released.
  canvas().currentScreen = nullptr;
  map.typeMap = 0;
  down(150, 120);
  frame(1);
  EXPECT_EQ(canvas().currentScreen, nullptr);
}

TEST_F(PointerTest, WorldTapsFocusInTheirOrder) {
  // The camera is at (300, 150): a screen point p is the map point p + (300, 150).
  auto m = tappableMob(520, 300);  // box 510..530 x 270..300
  auto ground = std::make_shared<ItemMap>(9, 1, 520, 300);
  screen().vItemMap.addElement(ground);
  up(220, 140);
  frame(1);
  EXPECT_EQ(me().mobFocus, m);
  EXPECT_FALSE(me().itemFocus);
  EXPECT_TRUE(Char::st().isManualFocus);
  // A dragged press is no tap.
  me().mobFocus.reset();
  up(220, 140, false);
  frame(1);
  EXPECT_FALSE(me().mobFocus);
  // The item alone, once the monster is gone.
  screen().vMob.removeAllElements();
  up(220, 140);
  frame(1);
  EXPECT_EQ(me().itemFocus, ground);
  // A character: the focused non-player character is kept unless the release flag is set.
  auto n = std::make_shared<Npc>();
  n->focusMark = 1;
  me().npcFocus = n;
  me().npcFocusRelease = false;
  auto c = other(400, 300, 50);  // box 389..411 x 268..300
  up(100, 140);
  frame(1);
  EXPECT_EQ(me().charFocus, c);
  EXPECT_FALSE(me().itemFocus);
  EXPECT_EQ(me().npcFocus, n);
  me().npcFocusRelease = true;
  up(100, 140);
  frame(1);
  EXPECT_FALSE(me().npcFocus);
  EXPECT_EQ(n->focusMark, 0);
  // A character excluded from taps is passed over.
  me().charFocus.reset();
  c->untargetable = true;
  up(100, 140);
  frame(1);
  EXPECT_FALSE(me().charFocus);
}

}  // namespace
}  // namespace qel
