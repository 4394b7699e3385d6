// The in-game screen's frame, stepped on the manual clock: the flying texts, lanterns, splashes,
// ground items, eggs and count-downs (each entry advanced once a frame, also when its neighbour
// leaves the list in that frame), the pending focus, the chat hold, the GPRS batching, and the
// worker that the switch to the screen starts.
#include <gtest/gtest.h>

#include "autoplay/Code.h"
#include "host/GameCanvas.h"
#include "net/SendQueue.h"
#include "platform/Clock.h"
#include "screen/GameScr.h"
#include "support/Worker.h"
#include "world/CharCountDown.h"
#include "world/CharTestSupport.h"
#include "world/EggMonters.h"
#include "world/ItemMap.h"
#include "world/Mob.h"
#include "world/Npc.h"
#include "world/TileMap.h"

namespace qel {
namespace {

class FrameTest : public test::CharModelTest {
 protected:
  void SetUp() override {
    test::setCanvasSize(400, 300);
    GameScr::loadCamera(false);
  }
  static GameScr& scr() { return GameScr::gI(); }
  static std::shared_ptr<Char> other(int id, int x, int y) {
    auto c = std::make_shared<Char>();
    c->charID = id;
    c->cx = x;
    c->cy = y;
    return c;
  }
  // The camera over the map's top-left 400 x 300 pixels.
  static void cameraAtOrigin() {
    auto& s = screen();
    s.cmx = s.cmy = s.cmtoX = s.cmtoY = 0;
  }
};

TEST_F(FrameTest, FlyingTextsRiseSixteenFramesInFiveSlots) {
  GameScr::startFlyText("-12", 100, 80, 0);
  auto& s = screen();
  for (int f = 1; f <= 15; ++f) GameScr::updateFlyTexts();
  EXPECT_EQ(s.flyTextAge[0], 30);
  EXPECT_EQ(s.flyTextY[0], 80 - 30);
  EXPECT_EQ(s.flyTextX[0], 100);
  GameScr::updateFlyTexts();
  EXPECT_EQ(s.flyTextAge[0], -1);
  // Five at once fill every slot; a sixth is dropped.
  for (int i = 0; i < 6; ++i) GameScr::startFlyText(std::to_string(i), i, 0, 7);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(s.flyText[static_cast<size_t>(i)], std::to_string(i));
  EXPECT_EQ(s.flyTextStyle[4], 7);
}

TEST_F(FrameTest, LanternsEndAfterRisingPastTheirStart) {
  auto& list = screen().vLanterns;
  GameScr::addLantern(10, 500);
  for (int f = 0; f < 50; ++f) GameScr::updateLanterns();
  ASSERT_EQ(list.size(), 1);
  EXPECT_EQ(list.elementAt(0)->y, 350);
  // The 51st update ends the first lantern; the one behind it still rises in that frame.
  GameScr::addLantern(20, 900);
  GameScr::updateLanterns();
  ASSERT_EQ(list.size(), 1);
  EXPECT_EQ(list.elementAt(0)->x, 20);
  EXPECT_EQ(list.elementAt(0)->y, 897);
}

TEST_F(FrameTest, SplashesStartInFreeSlotsAndEndAfterSixFrames) {
  EXPECT_FALSE(GameScr::startSplash(5, 5, 1));  // before the in-game loader made the slots
  GameScr::resetSplashes();
  auto& s = screen();
  EXPECT_TRUE(GameScr::startSplash(100, 50, -1));
  EXPECT_TRUE(GameScr::startSplash(10, 10, 1));
  EXPECT_FALSE(GameScr::startSplash(0, 0, 1));
  std::vector<int> frames;
  for (int f = 0; f < 5; ++f) {
    GameScr::updateSplashes();
    frames.push_back(s.splashF[0]);
  }
  EXPECT_EQ(frames, (std::vector<int>{0, 1, 1, 2, 2}));
  EXPECT_EQ(s.splashX[0], 100 - 5 * 4);
  EXPECT_EQ(s.splashY[0], 45);
  GameScr::updateSplashes();
  EXPECT_EQ(s.splashState[0], -1);
  EXPECT_EQ(s.splashState[1], -1);
  EXPECT_TRUE(GameScr::startSplash(1, 1, 1));
}

TEST_F(FrameTest, GroundItemsDropInMoveWithoutPassingTheirEndAndLeaveWhenTaken) {
  struct Case {
    const char* name;
    int8_t status;
    int x, xEnd, vx, frames;
    int xAfter, yAfter;
    int8_t statusAfter;
  } cases[] = {
      {"dropping in", 0, 10, 10, 0, 3, 10, 50, -12},
      {"dropped in", 0, 10, 10, 0, 4, 10, 38, 1},
      {"a step that would pass the end", 1, 10, 11, 3, 1, 11, 50, 1},
      {"no step jumps to the end", 1, 10, 40, 0, 1, 40, 50, 1},
  };
  for (const Case& k : cases) {
    auto it = std::make_shared<ItemMap>(1, 0, k.x, 50, k.xEnd, 50);
    it->status = k.status;
    it->vx = k.vx;
    it->x = k.x;
    it->y = it->yEnd = 50;
    screen().vItemMap.removeAllElements();
    screen().vItemMap.addElement(it);
    for (int f = 0; f < k.frames; ++f) GameScr::updateItemMaps();
    EXPECT_EQ((std::vector<int>{it->x, it->y, it->status}),
              (std::vector<int>{k.xAfter, k.yAfter, k.statusAfter}))
        << k.name;
  }
  // A taken item already at its end leaves before moving, taking the focus with it; the item
  // behind it still moves in that frame.
  auto taken = std::make_shared<ItemMap>(2, 0, 5, 5, 5, 5);
  taken->status = 2;
  taken->x = taken->xEnd = taken->y = taken->yEnd = 5;
  auto next = std::make_shared<ItemMap>(3, 0, 0, 0, 30, 0);
  next->status = 1;
  next->x = next->y = next->yEnd = 0;
  next->xEnd = 30;
  next->vx = 3;
  auto& list = screen().vItemMap;
  list.removeAllElements();
  list.addElement(taken);
  list.addElement(next);
  me().itemFocus = taken;
  GameScr::updateItemMaps();
  EXPECT_EQ(list.size(), 1);
  EXPECT_FALSE(me().itemFocus);
  EXPECT_EQ(next->x, 3);
  // A refused pick-up is allowed again 5,000 ms after the try.
  next->cantPickUp = true;
  next->timeTryPickUp = Clock::now();
  clock.clock().advance(4999);
  GameScr::updateItemMaps();
  EXPECT_TRUE(next->cantPickUp);
  clock.clock().advance(1);
  GameScr::updateItemMaps();
  EXPECT_FALSE(next->cantPickUp);
  // Lying at its end, the item's refusal runs out all the same.
  next->x = next->xEnd;
  next->cantPickUp = true;
  next->timeTryPickUp = Clock::now();
  clock.clock().advance(5000);
  GameScr::updateItemMaps();
  EXPECT_FALSE(next->cantPickUp);
  EXPECT_EQ(list.size(), 1);
}

TEST_F(FrameTest, EggsLandHatchAndWakeTheirOwner) {
  // A ground row at y 96 to 119 across the map.
  auto& map = TileMap::st();
  map.tmw = 20;
  map.tmh = 10;
  map.types = std::make_shared<std::vector<int32_t>>(200, 0);
  for (int c = 0; c < 20; ++c) (*map.types)[static_cast<size_t>(4 * 20 + c)] = 0x2;
  cameraAtOrigin();
  auto owner = std::make_shared<Mob>();
  owner->status = 2;
  EggMonters::st().ownerEgg = std::make_shared<Mob*>(owner.get());
  auto& eggs = Mob::st().vEggMonter;
  auto egg = std::make_shared<EggMonters>(50, 95);
  egg->frame = 1;
  auto away = std::make_shared<EggMonters>(5000, 90);  // out of view: it waits
  away->frame = 2;
  auto behind = std::make_shared<EggMonters>(60, 10);  // still falling behind the first egg
  for (const auto& e : {egg, away, behind}) eggs.addElement(e);
  EggMonters::updateAll();  // lands: vy 1, y 96, frame 2, on the ground row
  EXPECT_EQ((std::vector<int>{egg->status, egg->frame, egg->y}), (std::vector<int>{1, 2, 96}));
  for (int f = 0; f < 3; ++f) EggMonters::updateAll();
  EXPECT_EQ(egg->frame, 5);
  EXPECT_EQ(owner->status, 2);
  const int behindY = behind->y;
  EggMonters::updateAll();  // frame 6: the egg leaves, its owner wakes
  EXPECT_EQ(owner->status, 5);
  EXPECT_FALSE(eggs.contains(egg));
  EXPECT_GT(behind->y, behindY);  // advanced in the same frame
  EXPECT_EQ(away->frame, 2);
  EXPECT_TRUE(eggs.contains(away));
  EggMonters::st().ownerEgg.reset();
}

TEST_F(FrameTest, FinishedCountDownsLeaveWithoutHoldingUpTheNextOne) {
  auto& list = screen().vCountDown;
  auto first = std::make_shared<CharCountDown>(1, -1, "a", 1);
  auto second = std::make_shared<CharCountDown>(2, -1, "b", 1);
  auto third = std::make_shared<CharCountDown>(3, -1, "c", 1);
  first->endTime = second->endTime = Clock::now() + 1000;
  third->endTime = Clock::now() + 5000;
  for (const auto& e : {first, second, third}) list.addElement(e);
  clock.clock().advance(1000);
  GameScr::updateCountDowns();
  ASSERT_EQ(list.size(), 1);
  EXPECT_EQ(list.elementAt(0), third);
}

TEST_F(FrameTest, ThePendingFocusFollowsTheChosenCharacterWhileItIsInView) {
  cameraAtOrigin();
  auto& list = screen().vCharInMap;
  auto near = other(7, 100, 100);
  auto mob = std::make_shared<Mob>();
  me().mobFocus = mob;
  // An empty map list ends the choice and keeps the focus.
  scr().cLastFocusID = 7;
  scr().updatePendingFocus();
  EXPECT_EQ(scr().cLastFocusID, -1);
  EXPECT_EQ(me().mobFocus, mob);
  list.addElement(other(8, 100, 100));
  list.addElement(near);
  scr().cLastFocusID = 7;
  scr().updatePendingFocus();
  EXPECT_EQ(me().charFocus, near);
  EXPECT_FALSE(me().mobFocus);
  EXPECT_TRUE(Char::st().isManualFocus);
  EXPECT_EQ(scr().cLastFocusID, 7);  // kept: it repeats every frame
  // Out of view the focus stays as it was; gone from the map it ends and the focus goes.
  near->cx = 5000;
  me().charFocus.reset();
  scr().updatePendingFocus();
  EXPECT_FALSE(me().charFocus);
  EXPECT_EQ(scr().cLastFocusID, 7);
  me().charFocus = near;
  list.removeElement(near);
  scr().updatePendingFocus();
  EXPECT_EQ(scr().cLastFocusID, -1);
  EXPECT_FALSE(me().charFocus);
}

TEST_F(FrameTest, TheChatHoldRunsDownToMinusOneAndRests) {
  screen().timeChatHold = 5;
  std::vector<int> holds;
  for (int f = 0; f < 7; ++f) {
    scr().update();
    holds.push_back(screen().timeChatHold);
  }
  EXPECT_EQ(holds, (std::vector<int>{4, 3, 2, 1, 0, -1, -1}));
  EXPECT_EQ(scr().tickBob, 3);
}

TEST_F(FrameTest, GprsModeAsksOnceForEveryCharacterBackInViewAfterTenSeconds) {
  cameraAtOrigin();
  GameCanvas::st().isGPRS = true;
  auto& list = screen().vCharInMap;
  auto a = other(11, 100, 100), b = other(12, 150, 100), stayed = other(13, 200, 100);
  for (const auto& c : {a, b, stayed}) list.addElement(c);
  a->isOutOfView = b->isOutOfView = true;
  a->lastUpdateTime = b->lastUpdateTime = Clock::now();
  sent();
  clock.clock().advance(10'000);
  GameScr::updateChars();
  EXPECT_EQ(sent(), std::vector<std::string>{});
  clock.clock().advance(1);
  GameScr::updateChars();
  EXPECT_EQ(sent(), (std::vector<std::string>{"25: 2 0 0 0 11 0 0 0 12"}));
  EXPECT_FALSE(a->isOutOfView);
  // Out again and back at once: nothing within 10,000 ms of the last request.
  a->cx = 5000;
  GameScr::updateChars();
  a->cx = 100;
  clock.clock().advance(10'000);
  GameScr::updateChars();
  EXPECT_EQ(sent(), std::vector<std::string>{});
  // A move that arrived 3,000 ms ago: asked about 10,001 ms after that move.
  clock.clock().advance(1);
  a->lastUpdateTime = Clock::now() - 3000;
  GameScr::updateChars();
  EXPECT_EQ(sent(), std::vector<std::string>{});
  clock.clock().advance(7001);
  GameScr::updateChars();
  EXPECT_EQ(sent(), (std::vector<std::string>{"25: 1 0 0 0 11"}));
  EXPECT_FALSE(stayed->isOutOfView);
}

TEST_F(FrameTest, SwitchingToTheScreenTwiceStartsOneWorker) {
  scr().switchToMe();
  const auto worker = Code::st().workerThread;
  const std::string name = Code::st().workerName;
  ASSERT_TRUE(worker);
  EXPECT_TRUE(Code::st().isAuto);
  scr().switchToMe();
  EXPECT_EQ(Code::st().workerThread, worker);
  EXPECT_TRUE(GameScr::isCurrent());
  // Passes are made on the slot clock, with the slot lock released between them.
  ASSERT_TRUE(test::awaitWorkerAsleep(slot));
  const int64_t before = Code::st().workerPasses;
  ASSERT_TRUE(test::runWorkerPasses(slot, clock.clock(), 3));
  EXPECT_EQ(Code::st().workerPasses, before + 3);
  // The session's close clears the flag and stops it; the next switch starts another.
  Code::st().isAuto = false;
  Code::stopWorker();
  scr().switchToMe();
  EXPECT_NE(Code::st().workerThread, worker);
  EXPECT_NE(Code::st().workerName, name);
  ASSERT_TRUE(test::awaitWorkerAsleep(slot));
}

}  // namespace
}  // namespace qel
