// The trade-away and receive-items tasks on a seeded slot and the manual clock: each whole trade
// runs inside one pass, its polls stepped by the clock while the case plays the partner.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "autoplay/Auto_NhanDo.h"
#include "autoplay/UpkeepFixture.h"
#include "autoplay/bots/Auto_GiaoDich.h"
#include "fixture/WorldFixture.h"
#include "peer/ItemPayloads.h"
#include "support/TestSupport.h"
#include "world/TileMap.h"

namespace qel::test {
namespace {

using Log = std::vector<std::string>;
using Slots = std::vector<int>;

constexpr int kGoods = 215;
constexpr int kLockedAndAccepted = 4546;  // 45 then 46 between two polls

// The partner's move before a step of the clock (0: none), then the step.
struct Step {
  int event;
  int64_t ms;
};

// Seeds an empty bag of 36 slots beside the partner. A case opens the window with command 37 and
// runs the task through pass(), which feeds the partner's replies in through event(). What the
// task did is then read from the queue of sent requests and from the bag.
class ItemTradeTest : public UpkeepTest {
 protected:
  void SetUp() override {
    UpkeepTest::SetUp();
    // A start far above zero leaves room for cases that date lastInviteTime back, by up to 9000
    // ms.
    clock->set(10'000'000);
    me().arrItemBag.assign(36, nullptr);
    me().cx = 195, me().cy = 96;  // next to Bình
    goods = tmpl(kGoods, 3);
  }
  // For kLockedAndAccepted both conditions hold, so 45 and then 46 are dispatched with no clock
  // step between them and the task's next poll finds both. An event of 0 matches nothing and lets
  // time pass alone.
  void event(int e) {
    if (e == 45 || e == kLockedAndAccepted) dispatch(45, kit::partnerOffer(0, {}));
    if (e == 46 || e == 57 || e == kLockedAndAccepted) dispatch(e == 57 ? 57 : 46);
    if (e == 58) dispatch(58, kit::tradeEnd(0));
  }
  // One pass on a slot thread, the partner playing the steps; the requests it sent, each as
  // "command@ms" from the pass's start.
  Log pass(const std::function<void()>& update, const std::vector<Step>& steps) {
    // Without this, requests from an earlier trade would be logged at 0 ms, and locks(), read
    // after the pass, would count old locks again.
    SendQueue::gI().clear();
    const int64_t start = clock->nowMs();
    Log log;
    // sent() keeps returning the whole queue, so this counts the entries already logged and each
    // note() adds only the new tail. The manual clock moves only in the steps, which makes the
    // stamps exact: steps of 100 and 1000 ms give "46@1100".
    size_t seen = 0;
    auto note = [&] {
      const std::vector<Sent> now = sent();
      for (; seen < now.size(); ++seen)
        log.push_back(std::to_string(now[seen].command) + "@" +
                      std::to_string(clock->nowMs() - start));
    };
    startStep(update);
    note();
    for (const Step& s : steps) {
      // A pass may end before its steps run out, as after a cancel; the rest are then not played.
      if (stepDone()) break;
      advanceToNextWait(s.ms, [&] { event(s.event); });
      note();
    }
    // Fails when the steps are used up while the task still waits, so a row must carry its trade
    // to the end.
    EXPECT_TRUE(finished()) << "the pass did not end";
    note();
    return log;
  }
  // The bag slots of each lock sent, after its 0 coins.
  static std::vector<Slots> locks() {
    // Reads the payload of command 45: an int of coins, a byte with the number of slots, then one
    // byte per slot. A lock of slots 1 and 4 is 0, 2, 1, 4. A lock without items yields an empty
    // entry, which differs from no lock at all.
    std::vector<Slots> out;
    for (const Sent& s : sent()) {
      if (s.command != 45) continue;
      ByteReader r(reinterpret_cast<const int8_t*>(s.payload.data()), s.payload.size());
      EXPECT_EQ(r.readInt(), 0);
      Slots slots(static_cast<size_t>(r.readByte()));
      for (int& i : slots) i = r.readByte();
      out.push_back(slots);
    }
    return out;
  }
  static std::shared_ptr<Item>& bag(int i) { return me().arrItemBag.at(static_cast<size_t>(i)); }
  std::shared_ptr<ItemTemplate> goods;
};

// The partner locks and the first poll comes at 100 ms; the task accepts 1000 ms later, at 1100,
// and only then does 58 complete the trade.
const std::vector<Step> kCompleted = {{45, 100}, {0, 1000}, {58, 200}};

TEST_F(ItemTradeTest, TheBagGoesInTradesOfTwelveSlotsInBagOrder) {
  struct Row {
    const char* name;
    std::vector<int> slots;  // of the goods, one unit each unless `units`
    std::vector<int> locked;
    int units;
    std::vector<Slots> trades;
  };
  // Slots 2 to 31 split into 2-13, 14-25 and 26-31, that is 12, 12 and 6.
  std::vector<int> thirty;
  for (int i = 0; i < 30; ++i) thirty.push_back(i + 2);
  Slots first, second, third;
  for (int i = 2; i < 14; ++i) first.push_back(i);
  for (int i = 14; i < 26; ++i) second.push_back(i);
  for (int i = 26; i < 32; ++i) third.push_back(i);
  // The limit counts slots, not units, so 500 units in slot 7 go in one trade. With 3 and 9
  // locked, {1, 3, 4, 9} leaves {1, 4}.
  const Row rows[] = {
      {"thirty slots", thirty, {}, 1, {first, second, third}},
      {"one slot of 500", {7}, {}, 500, {{7}}},
      {"locked ones stay", {1, 3, 4, 9}, {3, 9}, 1, {{1, 4}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    me().arrItemBag.assign(36, nullptr);
    tmpl(kGoods, 3, 0, r.units > 1);
    for (int i : r.slots) bagItem(i, goods, r.units);
    for (int i : r.locked) bag(i)->isLock = true;
    auto task = std::make_shared<Auto_GiaoDich>("Bình", kGoods);
    std::vector<Slots> trades;
    // Runs one trade more than expected, to show that no further lock follows once the goods are
    // gone.
    for (size_t t = 0; t <= r.trades.size(); ++t) {
      SendQueue::gI().clear();
      dispatch(37, kit::tradeOpen("Bình"));
      pass([&] { task->update(); }, kCompleted);
      for (const Slots& s : locks()) trades.push_back(s);
      if (locks().empty()) break;
    }
    EXPECT_EQ(trades, r.trades);
    for (int i : r.locked) EXPECT_TRUE(bag(i)) << i;
    SendQueue::gI().clear();
    task->update();
    EXPECT_EQ(ownBubble(), "Đã giao dịch hết vp");
    EXPECT_TRUE(sent().empty());
    me().chatPopup.reset();
  }
}

TEST_F(ItemTradeTest, TradeAwayGivesOnlyOnACompletedTradeAndBoundsItsWaits) {
  struct Row {
    const char* name;
    std::vector<Step> steps;
    Log sent;
    bool given;
  };
  // Both waits end past 35,000 ms, not at it. Never locked: 100 + 34,900 is still silent and 1 ms
  // more sends 57 at 35,001. Never closed: counted from the accept at 1100, which gives 36,101.
  const Row rows[] = {
      {"completed", kCompleted, {"45@0", "46@1100"}, true},
      {"locked and accepted between two polls",
       {{kLockedAndAccepted, 100}, {0, 1000}, {58, 200}},
       {"45@0", "46@1100"},
       true},
      {"cancelled after the lock", {{57, 100}}, {"45@0"}, false},
      {"closed before the accept", {{45, 100}, {57, 500}}, {"45@0"}, false},
      {"cancelled after the accept", {{45, 100}, {0, 1000}, {57, 200}}, {"45@0", "46@1100"}, false},
      {"open to accepted, never locked",
       {{46, 100}, {0, 34'900}, {0, 1}},
       {"45@0", "57@35001"},
       false},
      {"never closed after the accept",
       {{45, 100}, {0, 1000}, {0, 35'000}, {0, 1}},
       {"45@0", "46@1100", "57@36101"},
       false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    me().arrItemBag.assign(36, nullptr);
    for (int i : {0, 5}) bagItem(i, goods);
    auto task = std::make_shared<Auto_GiaoDich>("Bình", kGoods);
    task->lastInviteTime = clock->nowMs();
    dispatch(37, kit::tradeOpen("Bình"));
    EXPECT_EQ(pass([&] { task->update(); }, r.steps), r.sent);
    EXPECT_FALSE(scr().isPaintTrade);
    EXPECT_EQ(!bag(0) && !bag(5), r.given);
    // Needed beside the check above, which for a row without a completed trade would still pass if
    // one of the two items had gone.
    EXPECT_EQ(bag(0) && bag(5), !r.given);
  }
}

TEST_F(ItemTradeTest, TradeAwayInvitesItsPartnerOnlyAndLeavesOtherWindowsAlone) {
  bagItem(0, goods);
  TileMap::st().pxw = 2000, TileMap::st().pxh = 1000;
  const std::shared_ptr<Char> partner = GameScr::findCharById(world::kOtherId);
  struct Row {
    const char* name;
    int dx, dy;
    int64_t sinceInvite;
    Log sent;
    bool moved;
  };
  // Distance is taken per axis and 50 still counts as near: 50 by 50 causes no move, while 51 on
  // either axis does. An invitation is due at 5000 ms, not at 4999.
  const Row rows[] = {
      {"near, due", 50, 0, 5000, {"43"}, false},
      {"near, not due", 50, 50, 4999, {}, false},
      {"far across", 51, 0, 9000, {}, true},
      {"far up", 0, 51, 9000, {}, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Auto_GiaoDich task("Bình", kGoods);
    me().cx = partner->cx - r.dx;
    me().cy = partner->cy - r.dy;
    task.lastInviteTime = clock->nowMs() - r.sinceInvite;
    SendQueue::gI().clear();
    task.update();
    Log got;
    // Other commands are ignored here, since a row that moves the character may send more than the
    // invitation.
    for (int c : commands())
      if (c == 43) got.push_back("43");
    EXPECT_EQ(got, r.sent);
    EXPECT_EQ(me().cx == partner->cx && me().cy == partner->cy, r.moved);
  }
  // Another character's window: no lock, the window stays.
  Auto_GiaoDich task("Bình", kGoods);
  task.lastInviteTime = clock->nowMs();
  me().cx = 195, me().cy = 96;
  dispatch(37, kit::tradeOpen("Chi"));
  SendQueue::gI().clear();
  task.update();
  EXPECT_TRUE(sent().empty());
  EXPECT_TRUE(scr().isPaintTrade);
  // A partner away from the map: nothing at all.
  Auto_GiaoDich away("Nobody", kGoods);
  // Closes the window left by "Chi", so that the silence comes from the absent partner.
  scr().isPaintTrade = false;
  away.update();
  EXPECT_TRUE(sent().empty());
}

TEST_F(ItemTradeTest, ReceiveAcceptsOnceThePartnerLockedAndBoundsItsWaits) {
  struct Row {
    const char* name;
    std::vector<Step> steps;
    Log sent;
  };
  // Unlike trade-away, the task accepts in the poll that finds the partner's lock, at 100 ms and
  // without the extra 1000. The last row counts 35,000 ms from there and cancels at 35,101.
  const Row rows[] = {
      {"an empty offer", {{45, 100}, {58, 100}}, {"45@0", "46@100"}},
      {"locked and accepted between two polls",
       {{kLockedAndAccepted, 100}, {58, 100}},
       {"45@0", "46@100"}},
      {"cancelled before the lock", {{57, 100}}, {"45@0"}},
      {"open to accepted, never locked", {{46, 100}, {0, 34'900}, {0, 1}}, {"45@0", "57@35001"}},
      {"never closed after the accept",
       {{45, 100}, {0, 34'900}, {0, 100}, {0, 1}},
       {"45@0", "46@100", "57@35101"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    auto task = std::make_shared<Auto_NhanDo>();
    dispatch(37, kit::tradeOpen("Bình"));
    EXPECT_EQ(pass([&] { task->update(); }, r.steps), r.sent);
    // One lock with no slots in it: the receiver offers nothing, even in trades that are
    // cancelled.
    EXPECT_EQ(locks(), std::vector<Slots>{Slots{}});
    EXPECT_FALSE(scr().isPaintTrade);
  }
}

TEST_F(ItemTradeTest, ReceiveGoesBackToItsZoneFirst) {
  TileMap::st().zoneID = 3;
  auto task = std::make_shared<Auto_NhanDo>();
  EXPECT_EQ(task->mapID, TileMap::st().mapID);
  EXPECT_EQ(task->zoneID, 3);
  // The zone changes after the task has noted its own, so the open window must be left unlocked
  // and the move must name zone 3, not 5.
  TileMap::st().zoneID = 5;
  dispatch(37, kit::tradeOpen("Bình"));
  hooks().clear();
  EXPECT_EQ(pass([&] { task->update(); }, {{0, 5000}}), Log{});
  ASSERT_FALSE(hooks().empty());
  EXPECT_EQ(hooks().front(), "moveToMap:" + std::to_string(TileMap::st().mapID) + ":3:-1:-1");
  EXPECT_TRUE(locks().empty());
}

}  // namespace
}  // namespace qel::test
