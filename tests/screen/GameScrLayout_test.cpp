// The in-game screen's geometry: the camera set-up and its per-frame follow and shake, the
// screen object's construction by canvas size, the info-bar layout, and the version bytes read
// when the slot's screen state is first made.
#include <gtest/gtest.h>

#include "host/GameCanvas.h"
#include "platform/Log.h"
#include "platform/RMS.h"
#include "render/Image.h"
#include "screen/GameScr.h"
#include "ui/ChatTextField.h"
#include "ui/Info.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/CharTestSupport.h"
#include "world/TileMap.h"

namespace qel {
namespace {

// Canvas flags as the canvas sets them for its width.
void canvas(int w, int h, bool touch = true) {
  test::setCanvasSize(w, h);
  auto& c = GameCanvas::st();
  c.isTouch = touch;
  c.isTouchControl = touch && w >= 240;
  c.isTouchControlSmallScreen = touch && w < 320;
  c.isTouchControlLargeScreen = touch && w >= 320;
}

class LayoutTest : public test::CharModelTest {
 protected:
  void SetUp() override {
    auto& map = TileMap::st();
    map.tmw = 200;
    map.tmh = 100;
  }
  // The camera's moves toward a target dx pixels away, frame by frame, and the remainders.
  static std::pair<std::vector<int>, std::vector<int>> follow(int dx, int frames) {
    auto& s = screen();
    s.cmx = s.cmtoX = 1000;
    s.cmy = s.cmtoY = 500;
    s.cmRemX = s.cmRemY = 0;
    s.cmtoX += dx;
    std::vector<int> moves, rests;
    for (int f = 0; f < frames; ++f) {
      const int before = s.cmx;
      GameScr::updateCamera();
      moves.push_back(s.cmx - before);
      rests.push_back(s.cmRemX);
    }
    return {moves, rests};
  }
};

TEST_F(LayoutTest, TheCameraClosesAQuarterOfTheDistanceAFrameWithItsRemainders) {
  canvas(400, 300, false);
  GameScr::loadCamera(false);
  auto [moves, rests] = follow(100, 12);
  EXPECT_EQ(moves, (std::vector<int>{25, 18, 15, 10, 8, 6, 5, 3, 2, 2, 2, 1}));
  EXPECT_EQ(rests, (std::vector<int>{0, 12, 0, 8, 8, 8, 0, 4, 12, 12, 4, 4}));
  std::tie(moves, rests) = follow(-5, 9);
  EXPECT_EQ(moves, (std::vector<int>{-2, 0, -1, -1, 0, 0, 0, -1, 0}));
  EXPECT_EQ(rests, (std::vector<int>{12, 0, 4, 12, 8, 4, 0, 12, 12}));
  std::tie(moves, rests) = follow(3, 8);
  EXPECT_EQ(moves, (std::vector<int>{0, 1, 1, 0, 0, 0, 1, 0}));
  screen().isFullView = true;
  std::tie(moves, rests) = follow(100, 6);
  EXPECT_EQ(moves, (std::vector<int>{12, 11, 10, 8, 7, 7}));
}

TEST_F(LayoutTest, TheCameraStaysInsideTheMapAndShakesTwentyOneFrames) {
  canvas(400, 300, false);
  auto& s = screen();
  // A map narrower and lower than the view: the upper clamps run last.
  TileMap::st().tmw = 10;
  TileMap::st().tmh = 5;
  GameScr::loadCamera(false);
  EXPECT_EQ(s.cmxMax, 9 * 24 - 400);
  EXPECT_EQ(s.cmx, s.cmxMax);
  EXPECT_EQ(s.cmy, s.cmyMax);
  TileMap::st().tmw = 200;
  TileMap::st().tmh = 100;
  GameScr::loadCamera(false);
  s.cmx = s.cmtoX = 30;
  GameScr::updateCamera();
  EXPECT_EQ(s.gssx, 0);  // below 48
  s.cmx = s.cmtoX = 1000;
  s.cmtoY = s.cmy = 500;
  s.shaking = 1;
  s.count = 0;
  for (int f = 0; f < 20; ++f) {
    const int x = s.cmx;
    s.cmtoX = s.cmx + 50;  // the follow would move it: a shaking frame skips the follow
    GameScr::updateCamera();
    EXPECT_GE(s.cmx - x, -7);
    EXPECT_LE(s.cmx - x, 6);
    EXPECT_EQ(s.cmy, 500);
  }
  EXPECT_EQ(s.shaking, 1);
  GameScr::updateCamera();
  EXPECT_EQ(s.shaking, 0);
  EXPECT_EQ(s.count, 0);
  // Low graphics ignores the shake: the follow runs and the switch stays.
  RMS::saveRMS(GameCanvas::kLowGraphicsRecord, Bytes{1});
  GameCanvas::loadGraphicsLevel();
  s.shaking = 1;
  s.cmx = 1000;
  s.cmtoX = 1100;
  s.cmRemX = 0;
  GameScr::updateCamera();
  EXPECT_EQ(s.cmx, 1025);
  EXPECT_EQ(s.shaking, 1);
}

TEST_F(LayoutTest, TheCameraSetUpFollowsTheCanvasSize) {
  struct Case {
    int w, h;
    bool touch, fullScreen;
    int gH, viewTilesW, cmdBarHeight, cmdBarY, cmdBarRightX;
  } cases[] = {
      {240, 320, false, false, 320 - 36 - 20, 12, 36, 320 - 36, 190},
      {250, 320, false, true, 320, 13, 36, 284, 200},
      {176, 160, true, false, 150, 10, 39, 160 - 15 - 39, 176},
      {160, 160, false, true, 150, 9, 36, 109, 160},
      {400, 300, true, false, 300, 19, 8, 292, 350},
  };
  auto& s = screen();
  for (const Case& k : cases) {
    canvas(k.w, k.h, k.touch);
    GameScr::loadCamera(k.fullScreen);
    EXPECT_EQ((std::vector<int>{s.gH, s.viewTilesW, s.cmdBarHeight, s.cmdBarY, s.cmdBarRightX}),
              (std::vector<int>{k.gH, k.viewTilesW, k.cmdBarHeight, k.cmdBarY, k.cmdBarRightX}))
        << k.w << " x " << k.h;
    EXPECT_EQ(s.gW2, k.w / 2);
    EXPECT_EQ(s.gH23, k.gH * 2 / 3);
  }
  // The camera on the own character, a sixth of the view behind the centre, two thirds down.
  canvas(600, 300, false);
  me().cx = 2000;
  me().cy = 1000;
  me().cdir = -1;
  GameScr::loadCamera(false);
  EXPECT_EQ(s.cmx, 2000 - 300 - 100);
  EXPECT_EQ(s.cmtoY, 1000 - 244 * 2 / 3);
}

TEST_F(LayoutTest, TheCameraSetUpGivesTheChatLineItsScreenAndPlace) {
  auto& s = screen();
  ChatTextField& line = ChatTextField::gI();
  // Before the first game entry there is no screen object to own the line.
  s.instance.reset();
  canvas(320, 240, false);
  GameScr::loadCamera(true);
  EXPECT_EQ(line.parentScreen, nullptr);
  EXPECT_EQ(line.tfChat->y, 240 - 35 - line.tfChat->height);
  s.instance = std::make_shared<GameScr>();
  canvas(480, 320, true);
  GameScr::loadCamera(false);
  EXPECT_EQ(line.parentScreen, std::static_pointer_cast<IChatable>(s.instance));
  EXPECT_EQ(line.tfChat->y, 320 - 35 - line.tfChat->height);
  s.instance.reset();
}

TEST_F(LayoutTest, TouchAnchorsAndSkillSlotsFollowTheLayout) {
  auto& s = screen();
  struct Case {
    int w;
    std::vector<int> anchors;  // upBtnY, upBtnX, rightBtnX, leftBtnX, focusBtnY, hpBtnX, mpBtnX
  } cases[] = {
      {300, {0, 22, 42, 1, -1, -74, -85}},
      {360, {-5, 28, 54, 1, -3, -76, -87}},
      {450, {-15, 50, 87, 11, -13, -91, -109}},
  };
  for (const Case& k : cases) {
    canvas(k.w, 320);
    GameScr::loadCamera(false);
    EXPECT_EQ((std::vector<int>{s.upBtnY - s.yHP - 19, s.upBtnX, s.rightBtnX, s.leftBtnX,
                                s.focusBtnY - s.yHP, s.hpBtnX - s.gW, s.mpBtnX - s.gW}),
              k.anchors)
        << k.w;
  }
  canvas(300, 320);  // small-screen touch controls
  GameScr::loadCamera(false);
  EXPECT_EQ((std::vector<int>{s.skillBarX, s.skillBarY, s.skillSlotDx[2], s.skillSlotY[2]}),
            (std::vector<int>{2, 55, 60, 55}));
  EXPECT_EQ((std::vector<int>{s.xC, s.yC}), (std::vector<int>{148, s.yHP + 50}));
  canvas(400, 320);
  GameScr::loadCamera(false);
  EXPECT_EQ(s.skillBarX, 200 - 75);
  EXPECT_EQ(s.skillSlotY[5], s.yHP + 58);
  canvas(300, 320, false);
  GameScr::loadCamera(false);
  ASSERT_EQ(s.skillSlotDx.size(), 6u);
  EXPECT_EQ((std::vector<int>{s.skillBarX, s.skillSlotDx[3], s.skillSlotY[3]}),
            (std::vector<int>{0, 2, 77}));
  EXPECT_EQ((std::vector<int>{TileMap::st().wMiniMap, TileMap::st().posMiniMapX}),
            (std::vector<int>{50, 249}));
}

TEST_F(LayoutTest, TheScreenObjectIsLaidOutForItsCanvas) {
  struct Case {
    int w, h;
    int indexSize, menuX, menuY, countDownTop;
  } cases[] = {
      {128, 160, 20, 0, 0, 32},
      {176, 208, 20, 0, 0, 41},
      {240, 320, 28, 240 / 2 - 38, 320 - 34, 64},
      {250, 400, 28, 125 - 38, 400 - 34, 80},
      {400, 600, 28, 400 - 135, 6, 100},
      {200, 300, 28, 0, 0, 60},
  };
  for (const Case& k : cases) {
    canvas(k.w, k.h);
    GameScr::loadCamera(false);
    screen().indexSize = 28;
    screen().instance.reset();
    LogCapture log;
    GameScr& scr = GameScr::gI();
    EXPECT_EQ(screen().indexSize, k.indexSize) << k.w;
    EXPECT_EQ((std::vector<int>{scr.menu->x, scr.menu->y}), (std::vector<int>{k.menuX, k.menuY}))
        << k.w;
    EXPECT_TRUE(log.outHas("MenuPos: " + std::to_string(k.menuX) + " - " + std::to_string(k.menuY)))
        << k.w;
    EXPECT_EQ(screen().countDownTop, k.countDownTop) << k.w;
    EXPECT_EQ(scr.left, scr.menu);
    EXPECT_EQ(scr.right, scr.cmdFocus);
    EXPECT_FALSE(scr.center);
  }
  GameScr& scr = GameScr::gI();
  EXPECT_EQ(&GameScr::gI(), &scr);  // made once
  EXPECT_EQ(
      (std::vector<int>{scr.cmdTrangbi2->idAction, scr.cmdSplit->idAction, scr.cmdFocus->idAction}),
      (std::vector<int>{2003, 110244, 11001}));
  EXPECT_EQ(scr.cmdTradeLock->caption, mResources::t().lockTradeCaption);
  EXPECT_EQ(scr.cmdDead->caption, mResources::t().deadMenuTexts[0]);
  EXPECT_EQ(scr.cmdTradeOfferView->caption, "Xem");  // the canvas in touch mode
  EXPECT_EQ(scr.cmdTrangbi2->y, 300 - 26);
  EXPECT_EQ(scr.cLastFocusID, -1);
}

TEST_F(LayoutTest, TheInfoBarFollowsTheNoticeAndTheReviewMode) {
  struct Case {
    const char* name;
    int hI;
    bool review;
    int hpBarY, yC, menuY, miniY;
  } cases[] = {
      {"no notice", 0, false, 10, 2, 6, 0},
      {"a notice scrolls", 20, false, 30, 22, 26, 20},
      {"review mode", 20, true, 25, 22, 26, 16},
  };
  canvas(512, 300);
  GameScr::loadCamera(false);
  GameScr& scr = GameScr::gI();
  auto& s = screen();
  for (const Case& k : cases) {
    Info::st().hI = k.hI;
    GameCanvas::st().isKiemduyet = k.review;
    GameScr::loadInforBar();
    EXPECT_EQ((std::vector<int>{s.hpBarY, s.yC, scr.menu->y, TileMap::st().posMiniMapY}),
              (std::vector<int>{k.hpBarY, k.yC, k.menuY, k.miniY}))
        << k.name;
    EXPECT_EQ((std::vector<int>{s.hpBarW, s.mpBarW, s.hpBarX, s.expBarW, s.xC}),
              (std::vector<int>{82, 57, 52, 512 - 61, 412}));
  }
  // The update lays the bar out too, before the key update reads the boxes.
  Info::st().hI = 0;
  GameCanvas::st().isKiemduyet = false;
  s.hpBarY = 0;
  scr.update();
  EXPECT_EQ(s.hpBarY, 10);
  // On a small touch screen the chat button sits by the skill bar and the menu keeps its y.
  canvas(300, 320);
  GameScr::loadCamera(false);
  scr.menu->y = 77;
  GameScr::loadInforBar();
  EXPECT_EQ((std::vector<int>{s.xC, s.yC, scr.menu->y}), (std::vector<int>{148, s.yHP + 50, 77}));
}

TEST_F(LayoutTest, TheCommandBarIsMeasuredFromItsPictures) {
  canvas(512, 300);
  GameScr::loadCamera(false);
  auto& s = screen();
  GameScr::gI().loadGameScr();
  ASSERT_EQ(s.imgCmdBar.size(), 2u);
  ASSERT_EQ(s.imgSplash.size(), 3u);
  auto width = [](const std::shared_ptr<Image>& i) { return i ? i->getWidth() : 0; };
  EXPECT_EQ(s.cmdBarLeftW, width(s.imgCmdBar[0]));
  EXPECT_EQ(s.cmdBarMiddleW, 512 - width(s.imgCmdBar[0]) - width(s.imgCmdBar[1]) + 1 - 50);
  // A second map entry keeps the pictures and frees both splash slots.
  const auto first = s.imgCmdBar;
  GameScr::startSplash(1, 1, 1);
  GameScr::gI().loadGameScr();
  EXPECT_EQ(s.imgCmdBar, first);
  EXPECT_EQ(s.splashState, (std::vector<int>{-1, -1}));
  // A missing picture counts as width 0.
  s.imgCmdBar[1].reset();
  canvas(176, 208);
  GameScr::loadCamera(false);
  GameScr::loadCmdBar();
  EXPECT_EQ(s.cmdBarMiddleW, 176 - width(s.imgCmdBar[0]) + 1);
}

// The version records are read when the slot's screen state is first made.
TEST(ScreenStateTest, VersionBytesComeFromTheFirstByteOfTheirRecords) {
  test::TempHome home;
  Slot slot{0};
  SlotScope scope{slot};
  RMS::saveRMS("skillVersion", test::bytes({7, 9}));
  RMS::saveRMS("itemVersion", Bytes{});
  RMS::saveRMS("dataVersion", test::bytes({5}));
  const auto& s = GameScr::st();
  EXPECT_EQ((std::vector<int>{s.vcData, s.vcMap, s.vcSkill, s.vcItem}),
            (std::vector<int>{5, 0, 7, 0}));
  EXPECT_EQ(s.flyTextAge, (std::array<int, 5>{-1, -1, -1, -1, -1}));
  EXPECT_TRUE(s.isViewClanInvite);
  EXPECT_EQ(s.maxPercentMenhCach[15], 1);
  EXPECT_EQ(s.COIN_UP_MENH_CACH[0], 1132);
  EXPECT_EQ(s.gemRoastPrices[10], 5000000);
  EXPECT_TRUE(s.pad && s.scrMain && s.scrInfo);
}

}  // namespace
}  // namespace qel
