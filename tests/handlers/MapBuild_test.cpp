// The map build's hand-over: the reader thread waits, slot lock released, for the window
// thread to make the map's pictures, and stops waiting when the session closes.
#include "handlers/HandlerTestSupport.h"
#include "net/Session_ME.h"
#include "world/TileMap.h"

namespace qel::test {
namespace {

class MapBuildTest : public HandlerTest {
 protected:
  // Dispatches on a reader thread of its own, which takes the slot lock as the session's does.
  void startReader(const Buf& payload) {
    MessagePtr m = inbound(-18, payload);
    reader_ = std::thread([this, m] {
      SlotScope scope(slot);
      Controller::me()->onMessage(m);
      done_ = true;
    });
  }
  // Runs the slot's posted work as the window thread does at the start of each update, until
  // the reader is done (bounded).
  bool serveUntilDone() {
    for (int i = 0; i < 5000 && !done_; ++i) {
      slot.runPosted();
      SlotUnlock unlock;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done_;
  }
  // The reader's entry is under way and not done. The slot lock is left free between the
  // checks, so that the reader is not starved of it.
  bool loadingSeen() {
    SlotUnlock unlock;
    return eventually([&] {
      SlotScope scope(slot);
      return canvas().isLoading && !done_;
    });
  }
  void joinReader() {
    SlotUnlock unlock;
    if (reader_.joinable()) reader_.join();
  }
  void TearDown() override {
    if (reader_.joinable()) {
      Session_ME::gI().cleanNetwork();  // frees a reader still waiting
      joinReader();
    }
    HandlerTest::TearDown();
  }

  kit::PeerMapEntry entry() {
    kit::PeerMapEntry e;
    e.mapId = world::kOtherMapId;
    e.name = "Rừng";
    e.displayName = "Rừng Già";
    e.x = 24;
    e.y = 48;
    return e;
  }

  std::thread reader_;
  std::atomic<bool> done_{false};
};

TEST_F(MapBuildTest, TheReaderWaitsForTheWindowThreadWithTheSlotLockReleased) {
  startReader(kit::mapEntry(entry()));
  // The reader is waiting inside the build: the window thread gets the slot lock meanwhile.
  ASSERT_TRUE(loadingSeen());
  EXPECT_TRUE(serveUntilDone());
  joinReader();
  slot.runPosted();  // the screen switch the reader asked for is the window thread's
  EXPECT_TRUE(TileMap::st().imgMiniMap);
  EXPECT_TRUE(GameScr::isCurrent());
  EXPECT_FALSE(canvas().isLoading);
}

TEST_F(MapBuildTest, TheWaitEndsWhenTheSessionCloses) {
  uint64_t signals = TileMap::mapChangeSeq();
  startReader(kit::mapEntry(entry()));
  ASSERT_TRUE(loadingSeen());
  LogCapture log;
  Session_ME::gI().cleanNetwork();
  {
    SlotUnlock unlock;
    EXPECT_TRUE(eventually([&] { return done_.load(); }));
  }
  joinReader();
  EXPECT_TRUE(log.errHas("the session closed"));
  EXPECT_FALSE(GameScr::isCurrent());
  EXPECT_FALSE(canvas().isLoading);
  EXPECT_TRUE(canvas().bRun);  // not halted
  EXPECT_EQ(TileMap::mapChangeSeq(), signals + 1);
  auto before = TileMap::st().imgMiniMap;
  slot.runPosted();  // the abandoned picture step is not run late
  EXPECT_EQ(TileMap::st().imgMiniMap, before);
}

}  // namespace
}  // namespace qel::test
