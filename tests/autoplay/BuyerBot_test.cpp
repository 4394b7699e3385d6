// The buyer bot on a seeded slot and the manual clock: its words and invitations, the guarded
// spot and the adverts, the partner search, and the deal from the window to the server's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "autoplay/Auto_Buy.h"
#include "autoplay/UpkeepFixture.h"
#include "fixture/WorldFixture.h"
#include "peer/ItemPayloads.h"
#include "peer/PeerBytes.h"
#include "peer/WorldKit.h"
#include "screen/GameScr.h"
#include "support/SteppedWall.h"
#include "world/Char.h"
#include "world/TileMap.h"
#include "world/TileSetTables.h"

namespace qel::test {
namespace {

using Texts = std::vector<std::string>;
using Ints = std::vector<int>;

class BuyerBotTest : public UpkeepTest {
 protected:
  static constexpr int64_t kStart = 50'000'000;
  void SetUp() override {
    UpkeepTest::SetUp();
    clock->set(kStart);
    stone = tmpl(16, 20, 0, true, "Đá");
    cloth = tmpl(217, 20, 0, false, "Áo");
    TileMap::st().zoneID = 5;
    // Twenty cells by six, ground along row 4 (y 96 to 119).
    TileMapState& m = TileMap::st();
    m.size = 24;
    m.tmw = 20;
    m.tmh = 6;
    m.pxw = m.tmw * 24;
    m.pxh = m.tmh * 24;
    m.types = std::make_shared<std::vector<int32_t>>(120, 0);
    for (size_t i = 80; i < 100; ++i) (*m.types)[i] = tileset::kGround;
    TileMap::st().mapNames.assign(static_cast<size_t>(TileMap::st().mapID) + 1, "");
    TileMap::st().mapNames.back() = "Lang";
    me().cx = 195, me().cy = 96;  // next to "Bình" at (201, 96)
    me().xu = 10'000;
    Auto_Buy::st() = Auto_BuyState();
    Auto_Chat_Buy::st().itemList.removeAllElements();
    code().auto_ = code().autobuy = Auto_Buy::st().instance = std::make_shared<Auto_Buy>();
    bot().resetAuto();
    SendQueue::gI().clear();
  }
  static Auto_Buy& bot() { return Auto_Buy::gI(); }
  static void buys(int templateId, int price) {
    Auto_Chat_Buy::st().itemList.addElement(BuyEntry{static_cast<int16_t>(templateId), price});
  }
  // The trade requests sent, in order.
  static Ints trades() {
    Ints out;
    for (int c : commands())
      if ((c >= 43 && c <= 46) || c == 56 || c == 57) out.push_back(c);
    return out;
  }
  // The coins of the own lock (45) and its item count.
  static std::pair<int, int> ownLock() {
    for (const Sent& s : sent())
      if (s.command == 45) {
        peer::PeerReader in(s.payload);
        const int coins = in.i32();
        return {coins, in.i8()};
      }
    return {-1, -1};
  }
  // A deal with Bình under way in that mode.
  static void dealing(bool inviteMode, bool sellMode = true) {
    bot().tradePartnerName = "Bình";
    bot().isTrading = true;
    bot().isInviteMode = inviteMode;
    bot().isSellMode = sellMode;
  }
  // One pass on the runner; at each of its waits the script acts (given the clock's ms since
  // the pass began) and says how far to move the clock.
  void drive(const std::function<int64_t(int64_t)>& script) {
    const int64_t start = clock->nowMs();
    startStep([] { bot().update(); });
    for (int i = 0; i < 400 && !stepDone(); ++i) {
      const uint64_t started = clock->waitsStarted();
      const int64_t ms = script(clock->nowMs() - start);
      SlotUnlock unlock;
      clock->advance(ms);
      ASSERT_TRUE(
          eventually([&] { return stepDone() || clock->waitsStarted() > started; }, 20'000));
    }
    ASSERT_TRUE(finished());
  }
  void window() { dispatch(37, kit::tradeOpen("Bình")); }
  std::shared_ptr<ItemTemplate> stone, cloth;
};

// ------------------------------------------------------------------ words and invitations

TEST_F(BuyerBotTest, PrivateWordsArmTheDealOrAnswer) {
  const Texts menuEmpty = {"Bình|<Bán Hàng Tự Động Luma >", "Bình|<-------------------------->",
                           "Bình|- Để Donate chat donate. Thank",
                           "Bình|<-------------------------->"};
  struct Row {
    const char* text;
    bool entry, pending, windowOpen;
    Texts lines;
    bool trading, sellMode, inviteMode;
  } rows[] = {
      {"SELL please", false, false, false, {"Bình|<Hiện mk ko mua vp nào>"}, false, false, true},
      {"sell", true, false, false, {}, true, true, false},
      {"Donate 5", false, false, false, {}, true, false, true},
      {"hi", false, false, false, menuEmpty, false, false, true},
      {"hi",
       true,
       false,
       false,
       {"Bình|<Bán Hàng Tự Động Luma >", "Bình|Đá: 1.500 xu", "Bình|<-------------------------->",
        "Bình|- Để bán Đá: 1.500 xu chat sell rồi giao dịch", "Bình|- Để Donate chat donate. Thank",
        "Bình|<-------------------------->"},
       false,
       false,
       true},
      {"sell", true, true, false, {"Bình|" + std::string(Auto_Buy::kBusy)}, true, true, true},
      {"sell", true, true, true, {}, true, true, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.text) + (r.pending ? " pending" : "") +
                 (r.windowOpen ? " open" : ""));
    Auto_Chat_Buy::st().itemList.removeAllElements();
    if (r.entry) buys(16, 1500);
    bot().tradePartnerName = r.pending ? "Bình" : "";
    bot().isTrading = r.pending;
    bot().isSellMode = r.pending;
    bot().isInviteMode = true;
    scr().isPaintTrade = r.windowOpen;
    bot().TradeCommand("Bình", r.text);
    EXPECT_EQ(chatLines(), r.lines);
    EXPECT_EQ(bot().isTrading, r.trading);
    EXPECT_EQ(bot().isSellMode, r.sellMode);
    EXPECT_EQ(bot().isInviteMode, r.inviteMode);
    if (r.trading) {
      EXPECT_EQ(bot().tradePartnerName, "Bình");
    }
    SendQueue::gI().clear();
  }
}

TEST_F(BuyerBotTest, InvitationsAreTakenOnlyWithSomethingToBuyAndNoDeal) {
  struct Row {
    const char* name;
    bool entry, pending;
    Ints sent;
    Texts lines;
  } rows[] = {
      {"empty list", false, false, {56}, {"Bình|<Hiện mk ko mua vp nào>"}},
      {"an entry", true, false, {44}, {}},
      {"a second inviter during a deal",
       true,
       true,
       {56},
       {"Bình|" + std::string(Auto_Buy::kBusy)}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Auto_Chat_Buy::st().itemList.removeAllElements();
    if (r.entry) buys(16, 100);
    bot().isTrading = r.pending;
    bot().tradePartnerName = r.pending ? "An" : "";
    dispatch(43, kit::tradeInvite(world::kOtherId));
    EXPECT_EQ(trades(), r.sent);
    EXPECT_EQ(chatLines(), r.lines);
    EXPECT_EQ(bot().tradePartnerName, r.entry && !r.pending ? "Bình" : r.pending ? "An" : "");
    EXPECT_EQ(bot().isTrading, r.entry);
    if (r.entry && !r.pending) {
      EXPECT_TRUE(bot().isInviteMode && bot().isSellMode);
    }
    SendQueue::gI().clear();
  }
}

// ------------------------------------------------------------------ guarding and the search

TEST_F(BuyerBotTest, GuardingKeepsTheSpotAndAdvertsOnlyAnEntry) {
  // Pushed off the spot: back at once, then 500 ms.
  me().cx = 300;
  drive([](int64_t) { return Auto_Buy::kSpotPauseMs; });
  EXPECT_EQ(me().cx, 195);
  EXPECT_EQ(me().cy, 96);
  // An empty list never adverts.
  for (int i = 0; i < 3; ++i) {
    clock->advance(Auto_Buy::kAdvertGapMs);
    bot().update();
  }
  EXPECT_EQ(bot().lastUpdateTime, 0);
  EXPECT_TRUE(chatLines().empty());
  // Two entries: one advert per 5,000 ms, in turn.
  buys(16, 1500);
  buys(217, 20);
  bot().update();
  clock->advance(Auto_Buy::kAdvertGapMs - 1);
  bot().update();
  clock->advance(1);
  bot().update();
  clock->advance(Auto_Buy::kAdvertGapMs);
  bot().update();
  EXPECT_EQ(chatLines(), (Texts{"Mua Đá: 1.500 xu", "Mua Áo: 20 xu", "Mua Đá: 1.500 xu"}));
  EXPECT_EQ(bot().lastUpdateTime, clock->nowMs());
}

TEST_F(BuyerBotTest, AwayFromHomeItTravelsBackBeforeAnythingElse) {
  buys(16, 1500);
  bot().zoneID = 6;
  me().cx = 300;
  hooks().clear();
  drive([](int64_t) { return Auto_Buy::kWindowPollMs; });
  const std::string home = "moveToMap:" + std::to_string(TileMap::st().mapID) + ":6:-1:-1";
  EXPECT_NE(std::find(hooks().begin(), hooks().end(), home), hooks().end());
  EXPECT_EQ(bot().lastUpdateTime, 0);  // no advert on the way
  EXPECT_TRUE(chatLines().empty());
}

TEST_F(BuyerBotTest, APartnerElsewhereIsToldWhereToCome) {
  struct Row {
    const char* partner;
    bool sellMode;
    Texts lines;
  } rows[] = {
      {"Xa", false, {"Xa|<Hãy đến Lang khu 5 để giao dịch>"}},
      {"Bình", false, {}},  // a donor in the map gets nothing
      {"", false, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.partner);
    bot().tradePartnerName = r.partner;
    bot().isTrading = true;
    bot().isSellMode = r.sellMode;
    if (*r.partner == 'B')
      drive([](int64_t) { return Auto_Buy::kSpotPauseMs; });
    else
      bot().update();
    EXPECT_FALSE(bot().isTrading);
    EXPECT_EQ(chatLines(), r.lines);
    EXPECT_TRUE(trades().empty());
    SendQueue::gI().clear();
  }
}

// A trade window the bot did not ask for is cancelled at once: any while it guards, another
// player's while it waits for its partner's window (the wait runs on to its limit).
TEST_F(BuyerBotTest, AnUnaskedWindowIsCancelledOnce) {
  struct Row {
    const char* opener;
    bool dealing;
    Texts lines;
  } rows[] = {
      {"Lạ", false, {}},
      {"Bình", false, {}},
      {"Lạ", true, {"Bình|<Hãy giao dịch lại>"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.opener) + (r.dealing ? " dealing" : ""));
    if (r.dealing) {
      dealing(true);
      bool opened = false;
      drive([&](int64_t) {
        if (!opened) dispatch(37, kit::tradeOpen(r.opener));
        opened = true;
        return Auto_Buy::kWindowPollMs;
      });
    } else {
      dispatch(37, kit::tradeOpen(r.opener));
      bot().update();
      bot().update();
    }
    EXPECT_EQ(trades(), Ints{57});
    EXPECT_FALSE(scr().isPaintTrade);
    EXPECT_EQ(chatLines(), r.lines);
    EXPECT_FALSE(bot().isTrading);
    scr().isPaintTrade = false;
    SendQueue::gI().clear();
  }
}

// ------------------------------------------------------------------ the deal

TEST_F(BuyerBotTest, OffersThatAreNotBoughtEndTheDeal) {
  struct Row {
    const char* name;
    std::function<void()> offer;  // after the window opened
    Texts lines;
    Ints sent;
  } rows[] = {
      {"never locked (0 to 2)", [this] { dispatch(46); }, {"Bình|<Hãy giao dịch lại>"}, {57}},
      {"an item in slot 3 off the list",
       [this] {
         dispatch(45, kit::partnerOffer(0, {}));
         auto item = std::make_shared<Item>();
         item->template_ = ItemTemplates::get(217);
         scr().arrItemTradeOrder[3] = item;
       },
       {"Bình|<Item 3: bạn đã GD vp mk ko mua>"},
       {57}},
      {"an empty offer",
       [this] { dispatch(45, kit::partnerOffer(500, {})); },
       {"Bình|<Giao dịch trống>"},
       {57}},
      {"one listed, one not",
       [this] {
         kit::PeerOffer listed;
         kit::PeerOffer other;
         other.templateId = 217;
         dispatch(45, kit::partnerOffer(0, {listed, other}));
       },
       {"Bình|<Item 1: bạn đã GD vp mk ko mua>"},
       {57}},
      {"more than the own xu",
       [this] {
         kit::PeerOffer listed;
         listed.quantity = 7;  // 7 x 1,500 > 10,000
         dispatch(45, kit::partnerOffer(0, {listed}));
       },
       {"Bình|<Hiện mk ko đủ xu, xin bạn quay lại sau>"},
       {57}},
  };
  buys(16, 1500);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    dealing(true);
    bool opened = false;
    drive([&](int64_t) {
      if (!opened) {
        opened = true;
        window();
        r.offer();
      }
      return Auto_Buy::kCancelPauseMs;
    });
    EXPECT_EQ(trades(), r.sent);
    EXPECT_EQ(chatLines(), r.lines);
    EXPECT_FALSE(bot().isTrading);
    EXPECT_EQ(bot().dealsDone, 0);
    dispatch(57);
    SendQueue::gI().clear();
  }
}

TEST_F(BuyerBotTest, AListedOfferIsPaidAndCountedOnlyWhenCompleted) {
  buys(16, 1500);
  buys(217, 200);
  struct Row {
    const char* name;
    int end;  // the server's end after the own accept: 58, 57, or 0 none
    int deals;
    Texts lines;
  } rows[] = {
      {"completed", 58, 1, {}},
      {"cancelled after the accept", 57, 0, {"Bình|<Hãy giao dịch lại>"}},
      {"no end within 20,000 ms", 0, 0, {"Bình|<Hãy giao dịch lại>"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    bot().dealsDone = 0;
    dealing(true);
    int stage = 0;
    drive([&](int64_t) {
      if (stage == 0) {
        window();
        kit::PeerOffer two;
        two.quantity = 2;
        kit::PeerOffer cloak;
        cloak.templateId = 217;
        dispatch(45, kit::partnerOffer(0, {two, cloak}));
      } else if (stage == 1) {
        dispatch(46);
      } else if (stage == 2 && r.end == 58) {
        dispatch(58, kit::tradeEnd(6'800));
      } else if (stage == 2 && r.end == 57) {
        dispatch(57);
      }
      ++stage;
      return Auto_Buy::kCancelPauseMs;
    });
    EXPECT_EQ(ownLock(), (std::pair<int, int>{3200, 0}));  // 2 x 1,500 + 200, no items
    EXPECT_EQ(trades(), r.end == 0 ? (Ints{45, 46, 57}) : (Ints{45, 46}));
    EXPECT_EQ(bot().dealsDone, r.deals);
    EXPECT_EQ(chatLines(), r.lines);
    if (r.end == 0) dispatch(57);
    // The server's balance after a completed trade; the offered coins back after a cancel.
    EXPECT_EQ(me().xu, r.end == 58 ? 6'800 : 10'000);
    SendQueue::gI().clear();
    me().xu = 10'000;
  }
}

TEST_F(BuyerBotTest, TheWindowAndAnswerWaitsAreBounded) {
  buys(16, 1500);
  // An accepted invitation whose window never opens: 10,000 ms of 1,000 ms polls.
  dealing(true);
  int polls = 0;
  drive([&](int64_t) {
    ++polls;
    return Auto_Buy::kWindowPollMs;
  });
  EXPECT_EQ(polls, 12);  // ten polls, the closing pause and the line's 20 ms
  EXPECT_EQ(chatLines(), Texts{"Bình|<Hãy giao dịch lại>"});
  EXPECT_TRUE(trades().empty());
  SendQueue::gI().clear();

  // The bot invites ("sell"): no standing place by the partner.
  dealing(false);
  me().cx = 40;
  GameScr::findCharById(world::kOtherId)->cy = 130;  // below the ground row
  drive([](int64_t) { return Auto_Buy::kSpotPauseMs; });
  EXPECT_TRUE(trades().empty());
  EXPECT_EQ(chatLines(), Texts{"Bình|<Hãy đứng ở nơi dễ GD>"});
  SendQueue::gI().clear();
  GameScr::findCharById(world::kOtherId)->cy = 96;

  // Placed beside the partner, no answer within 20,000 ms.
  dealing(false);
  drive([](int64_t) { return Auto_Buy::kAnswerWaitMs; });
  EXPECT_EQ(trades(), Ints{43});
  EXPECT_EQ(chatLines(), Texts{"Bình|<Hãy đồng ý giao dịch>"});
  SendQueue::gI().clear();

  // The partner accepts, locks a listed item and accepts: the bot pays.
  dealing(false);
  int stage = 0;
  drive([&](int64_t) {
    if (stage == 0) {
      window();
      dispatch(45, kit::partnerOffer(0, {kit::PeerOffer{}}));
    } else if (stage == 1) {
      dispatch(46);
    } else if (stage == 2) {
      dispatch(58, kit::tradeEnd(8'500));
    }
    ++stage;
    return Auto_Buy::kCancelPauseMs;
  });
  EXPECT_EQ(trades(), (Ints{43, 45, 46}));
  EXPECT_EQ(ownLock().first, 1500);
  EXPECT_EQ(bot().dealsDone, 1);
}

// The window wait's 10,000 ms are of the monotonic clock: the wall clock stepped an hour
// forward or back at its first poll neither ends it at once nor draws it out.
TEST_F(BuyerBotTest, TheWindowWaitKeepsItsTimeWhenTheWallClockSteps) {
  buys(16, 1500);
  for (int64_t step : {+3'600'000, -3'600'000}) {
    SCOPED_TRACE(step);
    SteppedWall wall(clock.clock());
    dealing(true);
    int polls = 0;
    drive([&](int64_t) {
      if (polls++ == 0) wall.step(step);
      return Auto_Buy::kWindowPollMs;
    });
    if (HasFatalFailure()) {
      // A wait drawn out by the step: hours of the clock let it end before the test does.
      for (int i = 0; i < 10 && !stepDone(); ++i) advanceToNextWait(3'600'000);
      return;
    }
    EXPECT_EQ(polls, 12);  // ten polls, the closing pause and the line's 20 ms
    EXPECT_EQ(chatLines(), Texts{"Bình|<Hãy giao dịch lại>"});
    SendQueue::gI().clear();
  }
}

}  // namespace
}  // namespace qel::test

namespace qel::test {
namespace {

// Each stage wait of a deal (for the partner's lock, then for the partner's accept after the own
// lock, then for the server's end after the own accept) keeps its 20,000 ms of the monotonic
// clock: the wall clock stepped an hour forward or back just before the wait began, or at its
// first poll, neither ends it at once nor draws it out.
TEST_F(BuyerBotTest, TheStageWaitsKeepTheirTimeWhenTheWallClockSteps) {
  constexpr int64_t kHour = 3'600'000;
  const char* stages[] = {"", "the partner's lock", "the partner's accept", "the server's end"};
  const Ints sentBy[] = {{}, {57}, {45, 57}, {45, 46, 57}};
  struct Steps {
    int64_t before, during;
  } steps[] = {{+kHour, 0}, {-kHour, 0}, {0, +kHour}, {0, -kHour}};
  buys(16, 1500);
  for (int stage = 1; stage <= 3; ++stage)
    for (Steps s : steps) {
      SCOPED_TRACE(std::string(stages[stage]) + ", stepped " + std::to_string(s.before) +
                   " before and " + std::to_string(s.during) + " at the first poll");
      SteppedWall wall(clock.clock());
      dealing(true);
      int calls = 0;
      bool accepted = false;
      int64_t began = -1, gaveUp = -1;
      drive([&](int64_t at) {
        const int call = calls++;
        const Ints t = trades();
        auto sent = [&](int command) { return std::find(t.begin(), t.end(), command) != t.end(); };
        // What begins the stage: the window opened (the partner's lock), the own lock sent (the
        // partner's accept), the own accept sent (the server's end); the wall clock steps just
        // before it and at the wait's first poll.
        const bool begins = stage == 1 ? call == 1 : stage == 2 ? sent(45) : sent(46);
        if (call == 0) {  // the window wait's first poll
          window();
          if (stage >= 2) dispatch(45, kit::partnerOffer(0, {kit::PeerOffer{}}));
          if (stage <= 2) wall.step(s.before);
        } else if (stage == 3 && !accepted && sent(45)) {
          accepted = true;
          dispatch(46);
          wall.step(s.before);
        }
        if (began < 0 && begins) {
          began = at;
          wall.step(s.during);
        }
        if (gaveUp < 0 && sent(57)) gaveUp = at;
        // A wait drawn out past its time: hours of the clock end it.
        if (began >= 0 && gaveUp < 0 && at - began > Auto_Buy::kStageWaitMs) return 2 * kHour;
        if (gaveUp >= 0) return Auto_Buy::kCancelPauseMs;
        return call == 0 ? Auto_Buy::kWindowPollMs : Auto_Buy::kStagePollMs;
      });
      if (HasFatalFailure()) {
        for (int i = 0; i < 10 && !stepDone(); ++i) advanceToNextWait(kHour);
        return;
      }
      EXPECT_EQ(gaveUp - began, Auto_Buy::kStageWaitMs);
      EXPECT_EQ(trades(), sentBy[stage]);
      EXPECT_EQ(chatLines(), Texts{"Bình|<Hãy giao dịch lại>"});
      EXPECT_EQ(bot().dealsDone, 0);
      dispatch(57);
      SendQueue::gI().clear();
      me().xu = 10'000;
    }
}

}  // namespace
}  // namespace qel::test
