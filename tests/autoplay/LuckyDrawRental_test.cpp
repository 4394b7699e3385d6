// The lucky-draw bot rental on a seeded slot and the manual clock: the arming over the hub's bot
// list, the order and its acceptance through the private-chat receiver, the invitation, the
// payment by trade and its outcomes, the bots given up, and the end of the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "autoplay/LockGame.h"
#include "autoplay/UpkeepFixture.h"
#include "autoplay/bots/Auto_Cho_LenhVXMM.h"
#include "autoplay/bots/Auto_ThueBot_VXMM.h"
#include "fixture/WorldFixture.h"
#include "peer/ItemPayloads.h"
#include "screen/GameScr.h"
#include "support/TestSupport.h"
#include "world/TileMap.h"

namespace qel::test {
namespace {

using Texts = std::vector<std::string>;

// Each case puts the hub into a known state, arms the rental and drives its update() by hand, then
// checks the requests sent, the own chat bubble and the state in st(). That state is static and
// outlives the task object, so SetUp replaces both. A pass without waits is called directly, while
// a payment waits on the clock and runs as a started step that the case advances wait by wait. An
// acceptance counts after an order, and a payment needs an open trade window. Loops over several
// runs replace the state, because arming keeps a bot list that is not empty.
class LuckyDrawRentalTest : public UpkeepTest {
 protected:
  void SetUp() override {
    UpkeepTest::SetUp();
    clock->set(10'000'000);
    Auto_ThueBot_VXMM::st() = Auto_ThueBot_VXMMState();
    code().thueBotVxmm = std::make_shared<Auto_ThueBot_VXMM>();
    // The bot has to stand in the map, or a pass would drop it as missing before any order or
    // trade.
    bin = GameScr::findCharById(world::kOtherId);
    ASSERT_TRUE(bin);
    TileMap::st().pxw = 2400;  // room to jump
    TileMap::st().pxh = 1200;
    // Standing on the bot keeps a jump from taking the place of the invitation; the case about
    // distance moves away from here.
    me().cx = bin->cx;
    me().cy = bin->cy;
    me().xu = 10'000;
    // Equal bounds leave one possible draw, so the stake is 3000 wherever a case does not set its
    // own bounds.
    code().xuMinVX = code().xuMaxVX = 3000;
    bots({"Bình"});
  }
  static Auto_ThueBot_VXMM& rent() { return *code().thueBotVxmm; }
  static Auto_ThueBot_VXMMState& st() { return Auto_ThueBot_VXMM::st(); }
  // Fills the hub's two parallel lists. The delays are 20, 21 and so on, so the number left over
  // shows whether a name and its delay were removed together.
  static void bots(const Texts& names) {
    code().vBotVXMMs.removeAllElements();
    code().vGiayDatVX.removeAllElements();
    for (size_t i = 0; i < names.size(); ++i) {
      code().vBotVXMMs.addElement(names[i]);
      code().vGiayDatVX.addElement(static_cast<int>(20 + i));
    }
  }
  // "auto" typed with `before` current.
  void startRun(std::shared_ptr<Auto> before = nullptr) {
    // This becomes the task the run goes back to at its end; null leaves the slot without a task.
    code().auto_ = std::move(before);
    ASSERT_TRUE(Code::handleChat("auto"));
    ASSERT_EQ(code().auto_, code().thueBotVxmm);
    // Whatever the start itself queued is dropped, so later checks see the requests of the pass
    // under test.
    SendQueue::gI().clear();
  }
  // The order line sent to the bot (its number), or "" when none.
  std::string orderTo(const std::string& name) {
    // The separator is part of the prefix, so a name that merely begins like this one does not
    // match.
    for (const std::string& line : chatLines())
      if (line.starts_with(name + "|")) return line.substr(name.size() + 1);
    return "";
  }
  // Needs an order already out (isWaitingConfirmation set), since the receiver ignores the line
  // otherwise and the assertion fails.
  void accepted() {
    Code::handlePrivateChat("Bình", "ok tối đa 5000");
    ASSERT_TRUE(st().isTrading);
  }
  void openWith(const std::string& partner) { dispatch(37, kit::tradeOpen(partner)); }
  static Texts served() { return st().botNames.snapshot(); }
  // The payment: the lock, 1,100 ms to the accept, then `end` while the window is polled.
  void payUntilAccepted() {
    // The payment blocks on the clock, so it cannot be called directly. Eleven waits of 100 ms
    // make the 1,100 ms between lock and accept, and the loop stops early if the step has ended.
    startStep([&] { rent().update(); });
    for (int i = 0; i < 11 && !stepDone(); ++i) advanceToNextWait(100);
  }

  std::shared_ptr<Char> bin;
};

// Arming clears the record of bots already ordered from, but leaves a drawn stake and the trading
// flag alone. The stake has to survive because an interrupted payment is offered again with the
// same amount.
TEST_F(LuckyDrawRentalTest, ArmingCopiesTheListOnceAndKeepsTheStake) {
  st().xuToTrade = 1234;
  st().isTrading = true;
  st().tradedBotStatus["Bình"] = 1;
  rent().startAutoTrade();
  EXPECT_EQ(served(), Texts{"Bình"});
  EXPECT_EQ(st().botDelays.snapshot(), std::vector<int>{20});
  EXPECT_TRUE(st().tradedBotStatus.empty());
  EXPECT_EQ(st().xuToTrade, 1234);
  EXPECT_TRUE(st().isTrading);
  EXPECT_EQ(rent().mapID, TileMap::st().mapID);
  EXPECT_EQ(rent().zoneID, TileMap::st().zoneID);
  // A remainder of an interrupted run is served again; the hub's list is not copied over it.
  bots({"A", "B"});
  rent().startAutoTrade();
  EXPECT_EQ(served(), Texts{"Bình"});
}

// An empty hub list refuses the typed start and leaves the slot without a task. The reset word
// clears the served list, sets the stake back to -1, which stands for none drawn, and drops the
// wait for an answer.
TEST_F(LuckyDrawRentalTest, TheCommandsStartResetAndRefuse) {
  bots({});
  code().auto_.reset();
  EXPECT_TRUE(Code::handleChat("auto"));
  EXPECT_EQ(ownBubble(), "Chưa cài danh sách bot");
  EXPECT_EQ(code().auto_, nullptr);
  // A start never links the task to itself: typed again, the first return task stays.
  bots({"Bình"});
  const auto hunt = std::make_shared<StepTask>();
  startRun(hunt);
  EXPECT_EQ(rent().auto_, hunt);
  // The rental is now the current task. Linking to whatever is current would make it its own
  // return task, and the run could not end.
  ASSERT_TRUE(Code::handleChat("auto"));
  EXPECT_EQ(rent().auto_, hunt);
  st().xuToTrade = 5;
  st().isWaitingConfirmation = true;
  EXPECT_TRUE(Code::handleChat("reset"));
  EXPECT_EQ(ownBubble(), "Reset dữ liệu auto đặt bot");
  EXPECT_TRUE(served().empty());
  EXPECT_EQ(st().xuToTrade, -1);
  EXPECT_FALSE(st().isWaitingConfirmation);
}

// The sender must equal the first name of the served list, case included; Chi is on the list but
// not yet served. The text may have words before the phrase, but "tối đa5000" without the space
// does not count.
TEST_F(LuckyDrawRentalTest, OnlyTheServedBotAcceptsAfterItsOrder) {
  bots({"Bình", "Chi"});
  startRun();
  struct Row {
    const char* sender;
    const char* text;
    bool ordered;  // the order went out before the line
    bool taken;
  } rows[] = {{"Bình", "tối đa 5000", false, false}, {"Lạ", "tối đa 5000", true, false},
              {"Chi", "tối đa 5000", true, false},   {"bình", "tối đa 5000", true, false},
              {"Bình", "tối đa5000", true, false},   {"Bình", "ok, tối đa 5000", true, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.sender) + ": " + r.text);
    st().isTrading = false;
    // The flag is set by hand instead of sending an order, so each row differs from the others
    // just in sender, text and this flag.
    st().isWaitingConfirmation = r.ordered;
    // A bubble left from an earlier row would hide that a refused line shows nothing.
    me().chatPopup.reset();
    Code::handlePrivateChat(r.sender, r.text);
    EXPECT_EQ(st().isTrading, r.taken);
    EXPECT_EQ(ownBubble(), r.taken ? "Bot đã nhận đơn, tiến hành giao dịch" : "");
  }
}

// The number is drawn at random, so forty runs sample the range. Within one run the second pass
// sends nothing, because the bot's name is already recorded as ordered from.
TEST_F(LuckyDrawRentalTest, TheOrderIsANumberFrom11To119SentOncePerRun) {
  startRun();
  for (int run = 0; run < 40; ++run) {
    // Arming empties that record while Bình stays on the list, which is what lets the same bot get
    // a new order in each round. The clock stands still, so the answer limit does not drop it.
    rent().startAutoTrade();
    SendQueue::gI().clear();
    rent().update();
    const std::string n = orderTo("Bình");
    // Checked before std::stoi, which throws on an empty line; the pattern also rules out a
    // leading zero or a sign.
    ASSERT_TRUE(std::regex_match(n, std::regex("[1-9][0-9]*"))) << n;
    EXPECT_GE(std::stoi(n), 11);
    EXPECT_LE(std::stoi(n), 119);
    SendQueue::gI().clear();
    rent().update();
    EXPECT_EQ(orderTo("Bình"), "");
  }
}

TEST_F(LuckyDrawRentalTest, AnAcceptedOrderIsInvitedAndASilentBotGivenUpAt2000) {
  for (bool answers : {true, false}) {
    SCOPED_TRACE(answers);
    bots({"Bình", "Chi"});
    startRun();
    // On the second round the list still holds Chi from the first, and arming would keep it. A
    // fresh state makes the next line copy both names again.
    st() = Auto_ThueBot_VXMMState();
    rent().startAutoTrade();
    rent().update();
    ASSERT_NE(orderTo("Bình"), "");
    SendQueue::gI().clear();
    if (answers) accepted();
    // One millisecond before the limit: a bot that accepted is invited, a silent one causes no
    // request, and both are still served.
    clock->set(rent().lastMessageTime + 1999);
    rent().update();
    EXPECT_EQ(commands(), answers ? std::vector<int>{43} : std::vector<int>{});
    if (answers) {
      EXPECT_EQ(ownBubble(), "Mời giao dịch: Bình");
    }
    EXPECT_EQ(served().size(), 2u);
    // Now exactly 2000 ms have passed since the order. The bot that was invited 1 ms ago is given
    // up too, so neither the acceptance nor the invitation restarts the limit.
    clock->advance(1);
    rent().update();
    EXPECT_EQ(ownBubble(), "Giao dịch với: Bình lỗi, chuyển bot tiếp theo");
    EXPECT_EQ(served(), Texts{"Chi"});
    EXPECT_EQ(st().botDelays.snapshot(), std::vector<int>{21});
    // Both flags must be down before Chi's turn, or an answer to Bình's order could pass for
    // Chi's.
    EXPECT_FALSE(st().isWaitingConfirmation || st().isTrading);
  }
}

// The limit is 50 on each axis by itself, inclusive: at 50,50 the bot is about 71 away in a
// straight line and no jump is made, while 51 on one axis is enough.
TEST_F(LuckyDrawRentalTest, AFarBotIsJumpedToFirst) {
  struct Row {
    int dx, dy;
    bool jumps;
  } rows[] = {{50, 50, false}, {-50, -50, false}, {51, 0, true}, {0, 51, true}, {-51, 0, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.dx) + "," + std::to_string(r.dy));
    startRun();
    st() = Auto_ThueBot_VXMMState();
    rent().startAutoTrade();
    // Recording the order by hand keeps the pass from sending one, so it goes straight to the
    // distance check and the invitation.
    st().tradedBotStatus["Bình"] = 1;  // its order went out
    st().isWaitingConfirmation = true;
    me().cx = bin->cx - r.dx;
    me().cy = bin->cy - r.dy;
    accepted();
    // With the invite gap over, a missing invitation can be put down to the jump alone.
    clock->advance(Auto_ThueBot_VXMM::kInviteGapMs);
    SendQueue::gI().clear();
    rent().update();
    // A jump comes first (no invitation); where it stands the bot is invited.
    const std::vector<int> got = commands();
    if (r.jumps) {
      // Just the absence of 43 is checked, as the jump may send requests of its own. The trading
      // flag stays up, so the invitation can follow in a later pass.
      EXPECT_EQ(std::count(got.begin(), got.end(), 43), 0);
      EXPECT_TRUE(st().isTrading);
    } else {
      EXPECT_EQ(got, std::vector<int>{43});
    }
  }
}

// A bot that is not in the map is dropped from the list within one pass. Unlike giving up a silent
// bot, this leaves isWaitingConfirmation as it was.
TEST_F(LuckyDrawRentalTest, AMissingBotIsSkipped) {
  bots({"Vắng", "Bình"});
  startRun();
  st().isWaitingConfirmation = true;
  rent().update();
  EXPECT_EQ(ownBubble(), "Không tìm thấy Ingame: Vắng có trong map");
  EXPECT_EQ(served(), Texts{"Bình"});
  EXPECT_TRUE(st().isWaitingConfirmation);
}

// Orders are recorded by name, not by list position. After the first entry is given up at 2000 ms,
// the second finds its name recorded, so the next pass sends no order and drops it with the clock
// unmoved.
TEST_F(LuckyDrawRentalTest, ANameListedTwiceIsGivenUpWithoutASecondOrder) {
  bots({"Bình", "Bình"});
  startRun();
  rent().update();
  ASSERT_NE(orderTo("Bình"), "");
  clock->advance(2000);
  rent().update();
  ASSERT_EQ(served(), Texts{"Bình"});
  SendQueue::gI().clear();
  rent().update();
  EXPECT_EQ(orderTo("Bình"), "");
  EXPECT_TRUE(served().empty());
}

// The stake is the draw limited to the coins owned and to no less than 0: a draw of 3000 with 2000
// coins offers 2000, and one between -900 and -100 offers 0. A stake of 0 still counts as paid
// when 58 arrives. After 57, or when no end comes, the bot is given up instead.
TEST_F(LuckyDrawRentalTest, APaymentCountsOnlyWhenTheTradeCompletes) {
  struct Row {
    const char* how;
    int64_t xu, low, high;
    int stake;
    bool paid;
  } rows[] = {{"58", 10'000, 3000, 3000, 3000, true},
              {"58", 0, 3000, 3000, 0, true},
              {"58", 10'000, 7, 7, 7, true},
              {"58", 2000, 3000, 3000, 2000, true},
              {"58", 10'000, -900, -100, 0, true},
              {"57", 10'000, 3000, 3000, 3000, false},
              {"open", 10'000, 3000, 3000, 3000, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.how) + " " + std::to_string(r.xu));
    bots({"Bình", "Chi"});
    startRun();
    st() = Auto_ThueBot_VXMMState();
    rent().startAutoTrade();
    me().xu = r.xu;
    code().xuMinVX = r.low;
    code().xuMaxVX = r.high;
    openWith("Bình");
    payUntilAccepted();
    // The stake with no items, locked; then the accept.
    peer::PeerWriter lock;
    // The stake as 32 bits, then an item count of 0.
    lock.i32(r.stake).i8(0);
    ASSERT_EQ(sent().size(), 2u);
    EXPECT_EQ(sent()[0], (Sent{45, lock.take()}));
    EXPECT_EQ(sent()[1].command, 46);
    EXPECT_EQ(scr().typeTrade, 2);
    const std::string how = r.how;
    if (how == "58") {
      // The end message arrives during the wait and carries the coins left, such as 10,000 - 3000
      // = 7000.
      advanceToNextWait(200,
                        [&] { dispatch(58, kit::tradeEnd(static_cast<int>(r.xu) - r.stake)); });
    } else if (how == "57") {
      advanceToNextWait(200, [&] { dispatch(57); });
    } else {
      // 150 waits of 200 ms cover the 30,000 ms after which the rental cancels by itself; the loop
      // ends as soon as the window closes.
      for (int i = 0; i < 150 && !stepDone() && scr().isPaintTrade; ++i) advanceToNextWait(200);
      EXPECT_EQ(sent().back().command, 57);  // cancelled at 30,000 ms
    }
    advanceToNextWait(500);
    ASSERT_TRUE(finished());
    EXPECT_EQ(ownBubble(),
              r.paid ? "Đã giao dịch xong Ingame: Bình với số xu: " + std::to_string(r.stake)
                     : "Giao dịch với: Bình lỗi, chuyển bot tiếp theo");
    EXPECT_EQ(served(), Texts{"Chi"});
    // Back to -1 whether paid or not, so the next bot gets a stake of its own draw.
    EXPECT_EQ(st().xuToTrade, -1);
    // A cancelled offer's coins come back.
    if (!r.paid) {
      EXPECT_EQ(me().xu, r.xu);
    }
    SendQueue::gI().clear();
  }
}

// The window closes 100 ms after the lock, well before the accept at 1,100 ms. The bot then stays
// on the list and the stake stays drawn, unlike a window closed after the accept, which gives the
// bot up.
TEST_F(LuckyDrawRentalTest, AWindowClosedBeforeTheAcceptKeepsTheStakeForTheNextRun) {
  startRun();
  code().xuMinVX = code().xuMaxVX = 1234;
  openWith("Bình");
  startStep([&] { rent().update(); });
  advanceToNextWait(100, [&] { dispatch(57); });
  ASSERT_TRUE(finished());
  EXPECT_EQ(commands(), std::vector<int>{45});
  EXPECT_EQ(st().xuToTrade, 1234);
  EXPECT_EQ(served(), Texts{"Bình"});
  EXPECT_EQ(me().xu, 10'000);
  // The next run offers the stake drawn before.
  code().xuMinVX = code().xuMaxVX = 9;
  // Arming again keeps 1234, so the new bounds of 9 have no effect on this offer.
  rent().startAutoTrade();
  SendQueue::gI().clear();
  openWith("Bình");
  startStep([&] { rent().update(); });
  advanceToNextWait(100, [&] { dispatch(57); });
  ASSERT_TRUE(finished());
  peer::PeerWriter lock;
  lock.i32(1234).i8(0);
  // Comparing the whole list also proves that no accept (46) was sent.
  EXPECT_EQ(sent(), (std::vector<Sent>{{45, lock.take()}}));
}

// A window with anyone but the served bot is cancelled at once, with no stake offered, and the
// served bot's answer limit runs on.
TEST_F(LuckyDrawRentalTest, AnotherPartnersWindowIsCancelledAndTheLimitRunsOn) {
  bots({"Bình", "Chi"});
  startRun();
  rent().update();
  ASSERT_NE(orderTo("Bình"), "");
  accepted();
  SendQueue::gI().clear();
  rent().update();
  ASSERT_EQ(commands(), std::vector<int>{43});  // invited
  SendQueue::gI().clear();
  openWith("Lạ");
  rent().update();
  EXPECT_EQ(commands(), std::vector<int>{57});
  EXPECT_FALSE(scr().isPaintTrade);
  EXPECT_EQ(served(), (Texts{"Bình", "Chi"}));
  SendQueue::gI().clear();
  // Counted from the last message, so the time spent on the stranger's window is not added to the
  // limit.
  clock->set(rent().lastMessageTime + Auto_ThueBot_VXMM::kAnswerLimitMs);
  rent().update();
  EXPECT_EQ(ownBubble(), "Giao dịch với: Bình lỗi, chuyển bot tiếp theo");
  EXPECT_EQ(served(), Texts{"Chi"});
  rent().update();
  EXPECT_NE(orderTo("Chi"), "");
}

// The last two rows have spans that do not fit in 32 bits: INT32_MAX - (-1) is 2,147,483,648.
// Computing the width in int32_t would overflow. Equal bounds must return that one value.
TEST_F(LuckyDrawRentalTest, DrawsStayWithinBothBoundsInEitherOrder) {
  struct Row {
    int32_t a, b;
  } rows[] = {{5, 5}, {1, 10}, {10, 1}, {INT32_MIN, INT32_MAX}, {INT32_MAX, -1}};
  for (const Row& r : rows)
    for (int i = 0; i < 50; ++i) {
      const int32_t n = Auto_ThueBot_VXMM::random(r.a, r.b);
      EXPECT_GE(n, std::min(r.a, r.b));
      EXPECT_LE(n, std::max(r.a, r.b));
    }
}

TEST_F(LuckyDrawRentalTest, TheEndHandsTheSlotBack) {
  const auto wait = std::make_shared<Auto_Cho_LenhVXMM>();
  struct Row {
    std::shared_ptr<Auto> back;
    const char* bubble;
  } rows[] = {{wait, "Đã auto hết ds bot, quay lại chờ lệnh"}, {nullptr, "Đã auto hết ds bot"}};
  for (const Row& r : rows) {
    startRun(r.back);
    // Emptying the list makes the very next pass the end of the run, without serving Bình.
    Auto_ThueBot_VXMM::resetTradeState();
    // Read after the reset above, so the difference covers the hand-back alone: one more when the
    // command wait returns, none when there is no task to return to.
    const uint64_t resets = LockGame::st().resets;
    rent().update();
    EXPECT_EQ(code().auto_, r.back);
    EXPECT_EQ(ownBubble(), r.bubble);
    EXPECT_EQ(LockGame::st().resets, resets + (r.back ? 1 : 0));
  }
}

// The sender must match nameControl exactly, the text must contain "vxmm" in lower case, and the
// current task must be the command wait. Unlike the typed "auto", this start does not refuse an
// empty list.
TEST_F(LuckyDrawRentalTest, TheControllersVxmmStartsTheRunFromTheCommandWait) {
  bots({});
  code().nameControl = "Chu";
  const auto wait = std::make_shared<Auto_Cho_LenhVXMM>();
  struct Row {
    const char* sender;
    const char* text;
    std::shared_ptr<Auto> current;
    bool starts;
  } rows[] = {{"Chu", "di vxmm nao", wait, true},
              {"Lạ", "vxmm", wait, false},
              {"chu", "vxmm", wait, false},
              {"Chu", "VXMM", wait, false},
              {"Chu", "vxmm", std::make_shared<StepTask>(), false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.sender) + ": " + r.text);
    code().auto_ = r.current;
    Code::handlePrivateChat(r.sender, r.text);
    EXPECT_EQ(code().auto_ == code().thueBotVxmm, r.starts);
    // The remaining checks follow a run that has begun, which here is the first row.
    if (!r.starts) continue;
    EXPECT_EQ(rent().auto_, wait);
    // An empty list ends the run at once, back to the wait.
    rent().update();
    EXPECT_EQ(code().auto_, wait);
    EXPECT_EQ(ownBubble(), "Đã auto hết ds bot, quay lại chờ lệnh");
  }
}

}  // namespace
}  // namespace qel::test
