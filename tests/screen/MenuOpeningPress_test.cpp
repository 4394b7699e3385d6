// A menu that a pointer press opens stays open through that press's release however long it is
// held, and a later tap outside closes it (after the press guard's frames): the level boxes of
// the "Tự động" panel and the focused player's menu, driven as the window drives them (the
// pointer down, frames of the slot's update, the pointer up).
#include <gtest/gtest.h>

#include "host/MotherCanvas.h"
#include "screen/GameScr_nav_support.h"
#include "ui/Menu.h"
#include "world/Char.h"

namespace qel::test {
namespace {

class OpeningPressTest : public NavTest {
 protected:
  void SetUp() override {
    NavTest::SetUp();
    canvas().isTouch = true;
    canvas().currentScreen = GameScr::st().instance;
    scr().vMob.removeAllElements();  // the seeded world's monsters, which no update here needs
    ASSERT_TRUE(canvas().menu);
    ASSERT_FALSE(menu().showMenu);
  }
  static GameCanvasState& canvas() { return GameCanvas::st(); }
  static Menu& menu() { return *canvas().menu; }
  // Frames of the slot's update.
  static void frames(int n) {
    for (int i = 0; i < n; ++i) canvas().instance->update();
  }
  // The window's pointer pressed and released at a game point.
  static void windowDown(int x, int y) {
    MotherCanvas& m = MotherCanvas::gI();
    m.pointerPressed(x * m.zoomLevel, y * m.zoomLevel);
  }
  static void windowUp(int x, int y) {
    MotherCanvas& m = MotherCanvas::gI();
    m.pointerReleased(x * m.zoomLevel, y * m.zoomLevel);
  }
  // A press at a point held for `held` frames, then its release and a frame.
  static void press(int x, int y, int held) {
    windowDown(x, y);
    frames(held);
    windowUp(x, y);
    frames(1);
  }
  // A tap far from the strip: a frame down, a frame up.
  static void tapOutside() { press(10, 10, 1); }
};

// The "Tự động" panel with its list at the canvas's corner; the food level box ("70", row 2)
// opens the menu of the food levels.
class LevelBoxPressTest : public OpeningPressTest {
 protected:
  static constexpr int kBoxX = 140, kBoxY = 70;

  void SetUp() override {
    OpeningPressTest::SetUp();
    GameScr::gI().actionPerform(1100068, {});
    ASSERT_TRUE(scr().isPaintAuto);
    placeList(scr().scrMain);
    scr().scrMain->height = 2000;
    Char::st().isAFood = true;
    Char::st().aFoodValue = 70;
    frames(2);
  }
  static bool levelMenuShown() {
    return menu().showMenu && menu().menuItems && menu().menuItems->size() == 8 &&
           menu().menuItems->elementAt(0)->idAction == 15130;
  }
};

TEST_F(LevelBoxPressTest, TheReleaseOfTheOpeningPressNeverClosesTheMenu) {
  for (int held : {1, 2, 4, 5, 6, 20}) {
    SCOPED_TRACE(testing::Message() << "held " << held << " frames");
    menu().showMenu = false;
    press(kBoxX, kBoxY, held);
    ASSERT_TRUE(levelMenuShown());
    // Open until a tap outside, and nothing chosen meanwhile.
    frames(10);
    EXPECT_TRUE(levelMenuShown());
    tapOutside();
    EXPECT_FALSE(menu().showMenu);
    EXPECT_EQ(menu().menuSelectedItem, -1);
    EXPECT_EQ(Char::st().aFoodValue, 70);
  }
}

TEST_F(LevelBoxPressTest, ATapOutsideWithinTheGuardFramesIsStillIgnored) {
  // The release of a short press, then a tap outside: three updates of the guard's four.
  press(kBoxX, kBoxY, 1);
  ASSERT_TRUE(levelMenuShown());
  tapOutside();
  EXPECT_TRUE(levelMenuShown());
  tapOutside();
  EXPECT_FALSE(menu().showMenu);
}

// The own character beside another player it cannot fight: the fire button (clear of the
// mini-map at the top right) acts on the focused player at its release by opening the player
// menu, whose next update still sees that release.
class FocusedPlayerPressTest : public OpeningPressTest {
 protected:
  static constexpr int kFireX = 130, kFireY = 60;

  void SetUp() override {
    OpeningPressTest::SetUp();
    Char& me = Char::gI();
    me.cx = 500;
    me.cy = 300;
    me.statusMe = 1;
    auto player = std::make_shared<Char>();
    player->cx = 530;
    player->cy = 310;
    player->charID = 100;
    player->cName = "Bạn";
    player->statusMe = 1;
    player->cHP = 100;
    scr().vCharInMap.addElement(player);
    me.mobFocus.reset();
    me.npcFocus.reset();
    me.itemFocus.reset();
    me.charFocus = player;
    ASSERT_FALSE(me.canAttack(player));
    scr().fireBtnX = kFireX;
    scr().fireBtnY = kFireY;
    frames(2);
  }
  static bool playerMenuShown() {
    return menu().showMenu && menu().menuItems && menu().menuItems->size() >= 1 &&
           menu().menuItems->elementAt(0)->idAction == 110397;
  }
};

TEST_F(FocusedPlayerPressTest, TheReleaseOfTheOpeningPressNeverClosesTheMenu) {
  for (int held : {1, 20}) {
    SCOPED_TRACE(testing::Message() << "held " << held << " frames");
    menu().showMenu = false;
    press(kFireX + 20, kFireY + 20, held);
    ASSERT_TRUE(playerMenuShown());
    frames(10);
    EXPECT_TRUE(playerMenuShown());
    tapOutside();
    EXPECT_FALSE(menu().showMenu);
  }
}

}  // namespace
}  // namespace qel::test
