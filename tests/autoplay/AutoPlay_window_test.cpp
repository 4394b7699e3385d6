// The auto-play worker of two slots through the real client in a real window (run under
// xvfb-run) against the scripted server: each slot runs one worker once in its map, a repeated
// map entry starts no second one, the key-entry check holds a slot's passes until it ends, and
// closing one slot's connection stops its worker while the other's runs on.
#include <map>
#include <string>

#include "autoplay/Code.h"
#include "autoplay/LockGame.h"
#include "handlers/WorldWindowTest.h"
#include "net/Session_ME.h"

namespace qel {
namespace {

class AutoPlayWindowTest : public test::WorldWindowTest {
 protected:
  void SetUp() override {
    oneCharacterRoad(entryAt("Đồng", 120));
    road.mapFiles[kMap] = groundRowMap();
    WorldWindowTest::SetUp();
    storeWorldRecords(1);
    storeWorldRecords(2);
  }
  // A probe of slot k's hub.
  template <class F>
  auto hub(int k, F&& f) {
    watched = k;
    return slot1([&](GameCanvasState&) { return f(Code::st()); });
  }
  int64_t passes(int k) {
    return hub(k, [](CodeState& c) { return c.workerPasses; });
  }
  // Frames until slot k's worker has made more than n passes.
  bool passesBeyond(int k, int64_t n) {
    watched = k;
    return frameUntil([n](GameCanvasState&) { return Code::st().workerPasses > n + 2; });
  }
  static peer::Buf keyEntry(int flag) {
    return peer::PeerWriter().i8(-123).i32(0).i32(0).i32(0).i32(100).i32(100).u8(flag).take();
  }
};

TEST_F(AutoPlayWindowTest, EachSlotRunsOneWorkerUntilItsConnectionCloses) {
  ASSERT_TRUE(enterTwoSlots()) << peer->dump();
  const std::map<int, int> conn = connections();
  ASSERT_EQ(conn.size(), 2u);

  // One worker each, named apart, making passes.
  std::map<int, std::string> names;
  for (int k : {1, 2}) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(hub(k, [](CodeState& c) { return c.isAuto && c.workerThread && c.workerRunning; }));
    names[k] = hub(k, [](CodeState& c) { return c.workerName; });
    EXPECT_TRUE(passesBeyond(k, passes(k)));
  }
  EXPECT_NE(names[1], names[2]);

  // The map entry again: the screen is made current again, the worker stays the same.
  const auto worker1 = hub(1, [](CodeState& c) { return c.workerThread; });
  road.push(-18, *road.mapEntry, conn.at(1));
  watched = 1;
  for (int i = 0; i < 60; ++i) app->frame();
  EXPECT_TRUE(frameUntil([](GameCanvasState& c) { return GameScr::isCurrent() && !c.isLoading; }));
  EXPECT_EQ(hub(1, [](CodeState& c) { return c.workerThread; }), worker1);
  EXPECT_EQ(hub(1, [](CodeState& c) { return c.workerName; }), names[1]);

  // The key-entry check holds slot 1's passes until it ends; slot 2's go on.
  road.push(-30, keyEntry(1), conn.at(1));
  watched = 1;
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return LockGame::isWaiting(Gate::captcha); }));
  const int64_t held = passes(1);
  EXPECT_TRUE(passesBeyond(2, passes(2)));
  for (int i = 0; i < 30; ++i) app->frame();
  EXPECT_EQ(passes(1), held);
  road.push(-30, keyEntry(0), conn.at(1));
  EXPECT_TRUE(passesBeyond(1, held));

  // Closing slot 1's connection stops its worker; slot 2's runs on.
  hub(1, [](CodeState&) {
    Session_ME::gI().close();
    return 0;
  });
  watched = 1;
  EXPECT_TRUE(frameUntil([](GameCanvasState&) { return !Code::st().workerRunning; }));
  EXPECT_FALSE(hub(1, [](CodeState& c) { return c.isAuto; }));
  const int64_t stopped = passes(1);
  EXPECT_TRUE(passesBeyond(2, passes(2)));
  EXPECT_EQ(passes(1), stopped);
}

}  // namespace
}  // namespace qel
