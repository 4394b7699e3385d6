// The token purchase on the manual clock: the balance test, the store keeper's menu, the store
// list received after it, one purchase per token entry with its buy answer and window reset.
#include <gtest/gtest.h>

#include <memory>

#include "autoplay/Code.h"
#include "autoplay/LockGame.h"
#include "autoplay/UpkeepFixture.h"
#include "host/GameCanvas.h"
#include "net/Session_ME.h"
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
  // The store list message: type 14, then per entry its slot and template.
  void storeList(const std::vector<int>& templates) {
    peer::PeerWriter w;
    w.i8(14).i8(static_cast<int>(templates.size()));
    for (size_t i = 0; i < templates.size(); ++i) w.u8(static_cast<int>(i)).i16(templates[i]);
    dispatch(33, w.take());
  }
  void buyAnswer() { dispatch(13, peer::PeerWriter().i32(0).i32(0).i32(5).take()); }

  void start() {
    startStep([] { Code::muaCoLenh(); });
  }
  void advance(int64_t ms) { advanceClock(ms); }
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
  EXPECT_FALSE(stepDone());
  advanceToNextWait(0, [&] { buyAnswer(); });
  EXPECT_EQ(sent(), (std::vector<Sent>{menu26(), buy(3), buy(7)}));
  EXPECT_EQ(clock->nowMs() - t1, 300);
  EXPECT_FALSE(scr().isPaintStore);
  EXPECT_EQ(me().luong, 5);
  advance(1999);
  EXPECT_FALSE(stepDone());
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

TEST_F(TokenPurchaseTest, TheResetOfAllGatesOrTheSessionCloseEndsTheWaitsAtOnce) {
  const std::vector<std::pair<const char*, std::function<void()>>> ends = {
      {"reset of all gates", [] { LockGame::resetAllGates(); }},
      {"session close, no worker", [] { Session_ME::gI().close(); }},
  };
  for (const auto& [name, end] : ends) {
    SCOPED_TRACE(name);
    SendQueue::gI().clear();
    start();
    advanceToNextWait(0, [&] { storeList({490, 490}); });
    EXPECT_EQ(sent(), (std::vector<Sent>{menu26(), buy(0)}));
    end();
    EXPECT_TRUE(finished());
    // The close empties the send queue; the second entry is not bought after it.
    for (const Sent& s : sent()) EXPECT_FALSE(s == buy(1));
  }
}

}  // namespace
}  // namespace qel::test
