// The token purchase on the manual clock: the balance test, the store keeper's menu, the store
// list received after it, one purchase per token entry with its buy answer and window reset.
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "autoplay/Code.h"
#include "autoplay/LockGame.h"
#include "autoplay/UpkeepFixture.h"
#include "host/GameCanvas.h"
#include "ui/MsgDlg.h"

namespace qel::test {
namespace {

Sent menu26() {
  return {29, peer::PeerWriter().i8(0).i8(26).i8(0).i8(0).take()};
}
Sent buy(int slot) {
  return {13, peer::PeerWriter().i8(14).i8(slot).take()};
}

class TokenPurchaseTest : public UpkeepTest {
 protected:
  void SetUp() override {
    UpkeepTest::SetUp();
    tmpl(490, 20);
    tmpl(491, 20);
    me().luong = 10;
    onlyNpc(26);
  }
  // A purchase still waiting is cancelled by the reset of all gates, then joined (bounded).
  void TearDown() override {
    if (runner_.joinable()) {
      if (!done_.load()) LockGame::fieldBK();
      SlotUnlock unlock;
      EXPECT_TRUE(eventually([&] { return done_.load(); }, 20'000)) << "the purchase did not end";
      if (done_.load())
        runner_.join();
      else
        runner_.detach();
    }
    UpkeepTest::TearDown();
  }
  // The store list message: type 14, then per entry its slot and template.
  void storeList(const std::vector<int>& templates) {
    peer::PeerWriter w;
    w.i8(14).i8(static_cast<int>(templates.size()));
    for (size_t i = 0; i < templates.size(); ++i) w.u8(static_cast<int>(i)).i16(templates[i]);
    dispatch(33, w.take());
  }
  void buyAnswer() { dispatch(13, peer::PeerWriter().i32(0).i32(0).i32(5).take()); }

  // Starts the purchase on a thread of the slot holding the slot lock, as the travel thread
  // does, and waits until it is in its first wait.
  void start() {
    SlotUnlock unlock;
    const uint64_t started = clock->waitsStarted();
    done_ = false;
    runner_ = std::thread([this] {
      SlotBinding bind(slot);
      SlotLock lock(slot);
      Code::muaCoLenh();
      done_ = true;
    });
    ASSERT_TRUE(clock->awaitWaitsStarted(started, 20'000)) << "no wait began";
  }
  // Moves the clock (the test's hold let go), and waits until the purchase is in its next
  // wait or done.
  void advanceToNextWait(int64_t ms, const std::function<void()>& between = nullptr) {
    const uint64_t started = clock->waitsStarted();
    if (between) between();
    SlotUnlock unlock;
    clock->advance(ms);
    ASSERT_TRUE(
        eventually([&] { return done_.load() || clock->waitsStarted() > started; }, 20'000));
  }
  void advance(int64_t ms) {
    SlotUnlock unlock;
    clock->advance(ms);
  }
  bool finished() {
    SlotUnlock unlock;
    if (!eventually([&] { return done_.load(); }, 20'000)) return false;
    runner_.join();
    return true;
  }

  std::thread runner_;
  std::atomic<bool> done_{false};
};

TEST_F(TokenPurchaseTest, BelowTenLuongOnlyTheDialogShows) {
  me().luong = 9;
  Code::muaCoLenh();
  EXPECT_TRUE(sent().empty());
  ASSERT_TRUE(GameCanvas::st().currentDialog);
  EXPECT_EQ(GameCanvas::st().currentDialog, GameCanvas::st().msgdlg);
  EXPECT_EQ(GameCanvas::st().msgdlg->info.front(), "Không đủ lượng");
  me().luong = 10;
  start();
  EXPECT_EQ(sent(), std::vector<Sent>{menu26()});
}

TEST_F(TokenPurchaseTest, EachTokenEntryIsBoughtWithItsWaitAndAWindowReset) {
  start();
  EXPECT_EQ(sent(), std::vector<Sent>{menu26()});
  const int64_t t0 = clock->nowMs();
  // The list comes 100 ms later: the first wait ends then.
  advanceToNextWait(100, [&] { storeList({491, 491, 491, 490, 491, 491, 491, 490, 491}); });
  EXPECT_EQ(sent(), (std::vector<Sent>{menu26(), buy(3)}));
  EXPECT_EQ(clock->nowMs() - t0, 100);
  // The answer at 300 ms ends the first purchase's wait; the second is left unanswered.
  scr().isPaintStore = true;
  const int64_t t1 = clock->nowMs();
  advance(300);
  EXPECT_FALSE(done_.load());
  advanceToNextWait(0, [&] { buyAnswer(); });
  EXPECT_EQ(sent(), (std::vector<Sent>{menu26(), buy(3), buy(7)}));
  EXPECT_EQ(clock->nowMs() - t1, 300);
  EXPECT_FALSE(scr().isPaintStore);
  EXPECT_EQ(me().luong, 5);
  advance(1999);
  EXPECT_FALSE(done_.load());
  advance(1);
  EXPECT_TRUE(finished());
  EXPECT_EQ(sent().size(), 3u);
}

TEST_F(TokenPurchaseTest, NothingIsBoughtWithoutTheKeeperOrAFreshList) {
  // A list held from an earlier visit, with a token.
  storeList({490});
  SendQueue::gI().clear();
  onlyNpc(25);
  Code::muaCoLenh();
  EXPECT_TRUE(sent().empty());

  onlyNpc(26);
  start();
  advanceToNextWait(2000);
  EXPECT_TRUE(finished());
  EXPECT_EQ(sent(), std::vector<Sent>{menu26()});

  // A list without a token: the menu request only.
  SendQueue::gI().clear();
  start();
  advanceToNextWait(10, [&] { storeList({491, 491}); });
  EXPECT_TRUE(finished());
  EXPECT_EQ(sent(), std::vector<Sent>{menu26()});
}

TEST_F(TokenPurchaseTest, TheResetOfAllGatesEndsTheWaitsAtOnce) {
  start();
  advanceToNextWait(0, [&] { storeList({490, 490}); });
  EXPECT_EQ(sent(), (std::vector<Sent>{menu26(), buy(0)}));
  LockGame::fieldBK();
  EXPECT_TRUE(finished());
  EXPECT_EQ(sent().size(), 2u);
}

}  // namespace
}  // namespace qel::test
