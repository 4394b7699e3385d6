// The ring-order bot on a seeded slot and the manual clock: its records, look-ups and gates, the
// clan-notice parser, the contribution, the orders by private chat, the dialogue's time limits
// and the message sender.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "autoplay/Auto_NTGT.h"
#include "autoplay/UpkeepFixture.h"
#include "autoplay/forms/SavePk.h"
#include "fixture/WorldFixture.h"
#include "peer/ItemPayloads.h"
#include "peer/WorldKit.h"
#include "platform/ByteStream.h"
#include "platform/GameError.h"
#include "platform/RMS.h"
#include "platform/Res.h"
#include "support/SteppedWall.h"
#include "world/Char.h"
#include "world/Clan.h"
#include "world/Item.h"
#include "world/TileMap.h"

namespace qel::test {
namespace {

using Texts = std::vector<std::string>;

class RingOrderTest : public UpkeepTest {
 protected:
  static constexpr int64_t kStart = 50'000'000;
  void SetUp() override {
    UpkeepTest::SetUp();
    clock->set(kStart);
    RMS::deleteRMS(Auto_NTGT::kRecord);
    RMS::deleteRMS(Auto_NTGT::kDebtRecord);
    Auto_NTGT::st() = Auto_NTGTState();
    Auto_NTGTBook& b = Auto_NTGT::book();
    for (NtgtTable* t : {&b.pendingOrders, &b.awaitingJoin, &b.ringsOwed, &b.refundsOwed})
      t->clear();
    b.ntgtHelpSessions.clear();
    b.queue.clear();
    TileMap::st().zoneID = 5;
    TileMap::st().mapName = "Lang";
    me().cClanName = "Rong";
    me().ctypeClan = 3;
    auto clan = std::make_shared<Clan>();
    clan->level = 3;
    clan->total = 10;
    clan->itemLevel = 5;
    clan->coin = 1'000'000;
    Char::st().clan = clan;
  }
  static Auto_NTGT& bot() { return Auto_NTGT::gI(); }
  void startBot() {
    code().auto_ = Auto_NTGT::st().instance = std::make_shared<Auto_NTGT>();
    bot().resetAuto();
    bot().sellablePrices = std::vector<int32_t>{50000, 100000, 150000, 250000, 350000};
    bot().clanLoaded = true;
    SendQueue::gI().clear();
  }
  static CodeState& code() { return Code::st(); }
  // The clan store with a ring of level 3 at position 2, or without one.
  static void store(bool ring) {
    auto& items = Char::st().clan->items;
    items.assign(30, nullptr);
    if (!ring) return;
    auto item = std::make_shared<Item>();
    item->template_ = tmpl(425, 30);
    item->quantity = 1;
    items[2] = item;
  }
  static std::shared_ptr<Char> binh() { return GameScr::findCharByName("Bình"); }
  // Bình's pending order of level 2, its trade accepted by the bot (state -46) now, lockMs after
  // the bot's lock.
  void acceptedOrder(bool newMember, int64_t lockMs) {
    auto paid = std::make_shared<Auto_NTGT_2>(kStart, 2, "Bình", newMember, 100000);
    paid->status = 0;
    Auto_NTGT::book().pendingOrders.put("Bình", paid);
    bot().trade.partnerId = world::kOtherId;
    bot().trade.partnerName = "Bình";
    bot().order = paid;
    scr().isPaintTrade = true;
    scr().typeTradeOrder = 2;
    bot().trade.lockStamp = clock->nowMs() - lockMs;
    bot().trade.mark(-46, clock->nowMs());
  }
  // The completed trade of a purchase that Bình of the clan paid, its ring not in the store and
  // nothing to contribute: the step past the store's list, the first hand-over failed.
  void paidWithoutARing() {
    startBot();
    binh()->cClanName = "Rong";
    me().xu = 0;
    store(false);
    auto paid = std::make_shared<Auto_NTGT_2>(kStart, 3, "Bình", false, 150000);
    paid->status = 0;
    bot().trade.partnerId = world::kOtherId;
    bot().order = paid;
    bot().trade.markState(58);
    startStep([&] { bot().update(); });
    advanceToNextWait(0, [] { Auto_NTGT::clanItemsAnswered(); });
    advanceToNextWait(500);
  }
};

TEST_F(RingOrderTest, TheSettingsRecordCutAfterThePricesKeepsThem) {
  ByteWriter w;
  w.writeInt(7);
  for (int p : {1, 2, 3, 4, 5}) w.writeInt(p);
  RMS::saveRMS(Auto_NTGT::kRecord, w.take());
  const Auto_NTGTState s;
  EXPECT_EQ(s.banMax, 7);
  EXPECT_EQ(s.giaNTGT, (std::array<int32_t, 5>{1, 2, 3, 4, 5}));
  EXPECT_EQ(s.chiaTien, 0);
  EXPECT_EQ(s.quangNghiChat, 6000);
  EXPECT_TRUE(s.trucXuat);
  EXPECT_FALSE(RMS::loadRMS(Auto_NTGT::kRecord, RMS::Kind::data));
}

TEST_F(RingOrderTest, TheSettingsRecordIsLaidOutFieldByField) {
  // banMax 7, the prices 1 to 5, chiaTien 8, the pause's low 32 bits (9,000), tuGopXu 10, the
  // five switches (members only, expel, advert, message, history), then the three texts.
  const Bytes bytes = {0, 0,  0, 7, 0, 0, 0, 1, 0, 0,   0, 2, 0,   0,    0,    3,  0,
                       0, 0,  4, 0, 0, 0, 5, 0, 0, 0,   8, 0, 0,   0x23, 0x28, 0,  0,
                       0, 10, 1, 0, 1, 0, 1, 0, 1, 'm', 0, 1, 'h', 0,    1,    'c'};
  Auto_NTGTState s;
  s.banMax = 7;
  s.giaNTGT = {1, 2, 3, 4, 5};
  s.chiaTien = 8;
  s.quangNghiChat = 4'294'976'296;  // 2^32 + 9,000
  s.tuGopXu = 10;
  s.chiBanThanhVien = true;
  s.trucXuat = false;
  s.autoChat = true;
  s.autoMsg = false;
  s.ghiLichSu = true;
  s.noiDungAutoMsg = "m";
  s.noiDungMsgHD = "h";
  s.noiDungAutoChat = "c";
  EXPECT_EQ(Auto_NTGT::recordBytes(s), bytes);
  RMS::saveRMS(Auto_NTGT::kRecord, bytes);
  const Auto_NTGTState back;
  EXPECT_EQ(back.banMax, 7);
  EXPECT_EQ(back.giaNTGT, (std::array<int32_t, 5>{1, 2, 3, 4, 5}));
  EXPECT_EQ(back.chiaTien, 8);
  EXPECT_EQ(back.quangNghiChat, 9000);
  EXPECT_EQ(back.tuGopXu, 10);
  EXPECT_EQ((std::vector<bool>{back.chiBanThanhVien, back.trucXuat, back.autoChat, back.autoMsg,
                               back.ghiLichSu}),
            (std::vector<bool>{true, false, true, false, true}));
  EXPECT_EQ(back.noiDungAutoMsg, "m");
  EXPECT_EQ(back.noiDungMsgHD, "h");
  EXPECT_EQ(back.noiDungAutoChat, "c");
  EXPECT_TRUE(RMS::loadRMS(Auto_NTGT::kRecord, RMS::Kind::data));
}

TEST_F(RingOrderTest, TheDebtRecordComesBackWholeOrUpToADamagedEntry) {
  Auto_NTGTBook& b = Auto_NTGT::book();
  auto owed = std::make_shared<Auto_NTGT_2>(123, 3, "An", true, 150000);
  owed->status = 0;
  Auto_NTGT::putDebt(2, owed);
  auto back = std::make_shared<Auto_NTGT_2>(456, 1, "Bình", false, 50000);
  back->status = 1;
  Auto_NTGT::putDebt(3, back);
  const Bytes whole = *RMS::loadRMS(Auto_NTGT::kDebtRecord, RMS::Kind::data);

  Auto_NTGTBook fresh;
  ASSERT_TRUE(fresh.ringsOwed.get("An"));
  EXPECT_EQ(fresh.ringsOwed.get("An")->price, 150000);
  EXPECT_EQ(fresh.ringsOwed.get("An")->orderTime, 123);
  EXPECT_TRUE(fresh.ringsOwed.get("An")->newMember);
  ASSERT_TRUE(fresh.refundsOwed.get("Bình"));
  EXPECT_EQ(fresh.refundsOwed.get("Bình")->status, 1);
  EXPECT_EQ(fresh.awaitingJoin.size(), 0);

  // Cut inside the second entry: the first stays.
  Bytes cut(whole.begin(), whole.end() - 3);
  b.ringsOwed.clear();
  b.refundsOwed.clear();
  Auto_NTGT::readDebts(cut, b);
  EXPECT_EQ(b.ringsOwed.size() + b.refundsOwed.size(), 1);
  Auto_NTGT::removeDebt(2, "An");
  Auto_NTGT::removeDebt(3, "Bình");
  Auto_NTGTBook empty;
  EXPECT_EQ(empty.ringsOwed.size() + empty.refundsOwed.size(), 0);
}

TEST_F(RingOrderTest, DigitsFreshnessAndGates) {
  for (auto [in, out] : std::vector<std::pair<std::string, std::string>>{
           {"", ""}, {"n5", "5"}, {"a1b2c", "12"}, {"x", ""}})
    EXPECT_EQ(Auto_NTGT::extractDigits(in), out) << in;
  auto& sessions = Auto_NTGT::book().ntgtHelpSessions;
  EXPECT_FALSE(Auto_NTGT::isHelpSessionFresh("An"));
  sessions.put("An", std::to_string(kStart - 10'000));
  EXPECT_TRUE(Auto_NTGT::isHelpSessionFresh("An"));
  EXPECT_EQ(sessions.get("An"), std::to_string(kStart));
  sessions.put("An", std::to_string(kStart - 10'001));
  EXPECT_FALSE(Auto_NTGT::isHelpSessionFresh("An"));
  EXPECT_TRUE(sessions.containsKey("An"));
  sessions.put("An", "x");
  EXPECT_FALSE(Auto_NTGT::isHelpSessionFresh("An"));
  EXPECT_FALSE(sessions.containsKey("An"));
  try {
    Auto_NTGT::waitRing(int64_t{-1});
    FAIL() << "no error";
  } catch (const GameError& e) {
    EXPECT_STREQ(e.what(), "Timeout is negative.");
  }
  EXPECT_TRUE(LockGame::isWaiting(Gate::ring));
}

TEST_F(RingOrderTest, TheNoticeParserReleasesOnlyItsGate) {
  struct Row {
    const char* text;
    bool clanWait, ringWait;
    bool released, result, clanReloaded;
  } rows[] = {
      {"An rời khỏi gia tộc chưa đến 1 ngày nên không thể vào gia tộc.", true, false, true, true,
       false},
      {"An đã gia nhập gia tộc Rong", true, false, true, false, true},
      {"An đã rời khỏi gia tộc", true, false, true, true, true},
      {"Mỗi ngày chỉ trục xuất tối đa 5 thành viên.", true, false, true, false, false},
      {"Bình đã gia nhập gia tộc", true, false, false, false, false},
      {"An đã gia nhập gia tộc", false, false, false, false, false},
      {"An ĐÃ NHẬN ĐƯỢC NHẪN THUẬT GIA TỘC", false, true, true, false, false},
      {"Kiếm đã đóng góp 5.000 xu", false, true, true, false, false},
      {"Bình đã đóng góp 5.000 xu", false, true, false, false, false},
  };
  startBot();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    LockGame::resetAllGates();
    bot().awaitName = "An";
    bot().eventResult = !r.result;
    bot().clanLoaded = true;
    if (r.clanWait) LockGame::arm(Gate::clan);
    if (r.ringWait) LockGame::arm(Gate::ring);
    bot().parseClanNotice(r.text);
    const Gate g = r.clanWait ? Gate::clan : Gate::ring;
    if (r.clanWait || r.ringWait) {
      EXPECT_EQ(LockGame::isWaiting(g), !r.released);
    }
    if (r.clanWait && r.released) {
      EXPECT_EQ(bot().eventResult, r.result);
      EXPECT_TRUE(bot().awaitName.empty());
    }
    EXPECT_EQ(bot().clanLoaded, !r.clanReloaded);
  }
}

TEST_F(RingOrderTest, TheContributionAddsTheShareOfTheProfit) {
  struct Row {
    int index;
    bool expel;
    int32_t price, percent, amount;
  } rows[] = {
      {2, true, 150000, 20, 118000},
      {2, false, 150000, 0, 100000},
      {2, true, 150000, 0, 110000},
      {0, false, 10000, 50, 10000},
      {4, false, 2'000'000'000, 100, 2'000'000'000},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(Auto_NTGT::contribution(r.index, r.expel, r.price, r.percent), r.amount) << r.amount;
  }
}

TEST_F(RingOrderTest, OrdersByPrivateChat) {
  startBot();
  struct Row {
    const char* name;
    const char* text;
    std::function<void()> arrange;
    Texts want;
    bool ordered;
  } rows[] = {
      {"Bình",
       "NTGT3",
       [] { binh()->cClanName = "Rong"; },
       {"Bình|@NN: Bạn đặt mua NTGT 3 với giá 150.000 xu. Hãy giao dịch và chuyển xu cho mình!",
        "Bình|@NN: Bạn có thời gian 5 phút để chuyển xu."},
       true},
      {"Bình", "ntgt9", {}, {"Bình|@NN: Mình chỉ bán NTGT từ cấp 1 đến cấp 5"}, false},
      {"Bình", "Hiện tại không online.", {}, {}, false},
      {"Xa", "n2", {}, {"Xa|@NN: Bạn phải đến Lang khu 5 để mua nhẫn!"}, false},
      {"Bình",
       "n2",
       [] { Auto_NTGT::st().chiBanThanhVien = true; },
       {"Bình|@NN: Mình chỉ bán nhẫn cho thành viên trong gia tộc!"},
       false},
      {"Bình",
       "n2",
       [] { Char::st().clan->total = 60; },
       {"Bình|@NN: Gia tộc mình đã full thành viên không thể bán NTGT cho người ngoài!"},
       false},
      {"Bình",
       "n2",
       [] { Char::st().clan->total = 59; },
       {"Bình|@NN: Bạn đặt mua NTGT 2 với giá 100.000 xu. Hãy giao dịch và chuyển xu cho mình!",
        "Bình|@NN: Bạn có thời gian 5 phút để chuyển xu."},
       true},
      {"Bình",
       "n2",
       [] { binh()->cClanName = "Khac"; },
       {"Bình|@NN: Bạn đang ở gia tộc khác không thể mua NTGT của gia tộc mình!"},
       false},
      {"Bình",
       "n2",
       [] {
         Auto_NTGT::book().refundsOwed.put("Bình",
                                           std::make_shared<Auto_NTGT_2>(1, 2, "Bình", true));
       },
       {"Bình|@NN: Bạn không thể mua nhẫn. Hãy giao dịch với mình để nhận lại xu!"},
       false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.name) + " " + r.text);
    Auto_NTGT::st().chiBanThanhVien = false;
    Char::st().clan->total = 10;
    binh()->cClanName.clear();
    Auto_NTGT::book().pendingOrders.clear();
    Auto_NTGT::book().refundsOwed.clear();
    if (r.arrange) r.arrange();
    SendQueue::gI().clear();
    bot().ringOrder(r.name, r.text);
    EXPECT_EQ(chatLines(), r.want);
    EXPECT_EQ(Auto_NTGT::findPendingOrder(r.name) != nullptr, r.ordered);
  }
}

TEST_F(RingOrderTest, EveryWaitingStepEndsAtItsLimit) {
  startBot();
  enum Base { event, lock, cancel };
  struct Row {
    int state;
    Base base;
    int64_t limit;
    int partnerStage;
    const char* line;
  } rows[] = {
      {-43, event, 10'001, 0, ""},
      {37, event, 10'001, 0, ""},
      {-37, event, 60'000, 0, "Bình|Bạn không khóa giao dịch?"},
      {45, event, 10'001, 0, ""},
      {-45, event, 30'001, 1, "Bình|@NN: Bạn không đồng ý giao dịch?"},
      {46, event, 10'001, 1, ""},
      {-46, lock, 10'001, 2, "Bình|@NN: Có lỗi xảy ra!"},
      {-57, cancel, 5'000, 0, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.state);
    for (int64_t before : {int64_t{1}, int64_t{0}}) {
      bot().trade.partnerId = world::kOtherId;
      bot().trade.partnerName = "Bình";
      bot().order = std::make_shared<Auto_NTGT_2>(kStart, 1, "Bình", false, 50000);
      bot().order->status = 0;
      scr().isPaintTrade = r.state != 37;
      scr().typeTradeOrder = r.partnerStage;
      const int64_t at = clock->nowMs() - (r.limit - before);
      bot().trade.mark(r.state, r.base == event ? at : clock->nowMs());
      bot().trade.lockStamp = r.base == lock ? at : clock->nowMs();
      bot().cancelStamp = r.base == cancel ? at : clock->nowMs();
      SendQueue::gI().clear();
      bot().update();
      // Past the accept the trade's own end is awaited still.
      const int ended = r.state == -46 ? Auto_NTGT::kAwaitingEnd : 0;
      EXPECT_EQ(bot().trade.readState(), before ? r.state : ended) << before;
      EXPECT_EQ(chatLines(), before || !*r.line ? Texts{} : Texts{r.line}) << before;
    }
  }
}

TEST_F(RingOrderTest, AnOfferIsTakenWithThePriceAndNoItemElseRefusedAndCancelled) {
  startBot();
  const std::vector<int> cancel{57};
  struct Row {
    int state;
    int coins;
    bool item;
    const char* line;       // "" when the offer is taken
    int after;              // the trade state after the pass
    std::vector<int> sent;  // the requests besides private chat
  } rows[] = {
      {45, 149'999, false, "Bình|@NN: Bạn cần phải giao dịch 150.000 xu.", 0, cancel},
      {45, 150'000, true, "Bình|@NN: Không thêm vật phẩm vào giao dịch này. Please!", 0, cancel},
      {46, 100'000, false, "Bình|@NN: Bạn cần phải giao dịch 150.000 xu.", 0, cancel},
      {46, 150'000, true, "Bình|@NN: Không thêm vật phẩm vào giao dịch này. Please!", 0, cancel},
      // Taken: the own side locked already, the partner's lock is waited on; then accepted.
      {45, 150'000, false, "", -45, {}},
      {46, 150'001, false, "", -46, {46}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.state);
    bot().trade.partnerId = world::kOtherId;
    bot().trade.partnerName = "Bình";
    bot().order = std::make_shared<Auto_NTGT_2>(kStart, 3, "Bình", false, 150000);
    bot().order->status = 0;
    scr().isPaintTrade = true;
    scr().typeTrade = 1;
    scr().typeTradeOrder = r.state == 45 ? 1 : 2;
    scr().coinTradeOrder = r.coins;
    scr().arrItemTradeOrder.assign(12, nullptr);
    if (r.item) scr().arrItemTradeOrder[0] = std::make_shared<Item>();
    bot().trade.lockStamp = clock->nowMs() - 6000;
    bot().trade.mark(r.state, clock->nowMs());
    SendQueue::gI().clear();
    bot().update();
    EXPECT_EQ(bot().trade.readState(), r.after);
    EXPECT_EQ(chatLines(), *r.line ? Texts{r.line} : Texts{});
    std::vector<int> requests;
    for (const Sent& sent : sent())
      if (sent.command != -22 && sent.command != -23) requests.push_back(sent.command);
    EXPECT_EQ(requests, r.sent);
  }
}

TEST_F(RingOrderTest, OneSenderTakesAtMostFiftyDialogues) {
  startBot();
  Auto_NTGTBook& b = Auto_NTGT::book();
  bot().helpLines.clear();
  bot().queueHelpLines("Empty");
  EXPECT_TRUE(b.queue.empty());
  EXPECT_EQ(b.sendersStarted, 0);
  bot().helpLines = {"a", "b"};
  // The sender waits for the slot lock the test holds meanwhile.
  for (int i = 0; i < 60; ++i) bot().queueHelpLines("P" + std::to_string(i));
  EXPECT_EQ(b.sendersStarted, 1);
  EXPECT_EQ(b.queue.size(), Auto_NTGT::kMaxDialogues);
  // A fresh stamp keeps a player out; the sweep removes expired ones.
  b.queue.clear();
  b.ntgtHelpSessions.put("Old", std::to_string(kStart - 10'001));
  b.ntgtHelpSessions.put("New", std::to_string(kStart - 10'000));
  Auto_NTGT::runDialogue(NtgtDialogue{"New", {"x"}});
  EXPECT_FALSE(b.ntgtHelpSessions.containsKey("Old"));
  EXPECT_EQ(b.ntgtHelpSessions.get("New"), std::to_string(kStart - 10'000));
}

TEST_F(RingOrderTest, AHandOverCountsOnlyWhenConfirmed) {
  enum Proof { notice, list, none };
  for (Proof proof : {notice, list, none}) {
    SCOPED_TRACE(proof);
    startBot();
    store(true);
    bool ok = false;
    startStep([&] { ok = bot().handOverRing("Bình", 2); });
    advanceToNextWait(0, [] { Auto_NTGT::clanItemsAnswered(); });  // the list came: 500 ms
    advanceToNextWait(500);  // the ring sent, the notice awaited
    EXPECT_EQ(scr().indexSelect, 2);
    if (proof == notice) {
      advanceToNextWait(0, [&] { bot().parseClanNotice("Bình đã nhận được nhẫn thuật gia tộc"); });
    } else {
      advanceToNextWait(5000);  // no notice: the list asked again
      if (proof == list)
        advanceToNextWait(0, [] {
          store(false);
          Auto_NTGT::clanItemsAnswered();
        });
      else
        advanceToNextWait(5000);
    }
    if (proof != none) advanceToNextWait(500);
    ASSERT_TRUE(finished());
    EXPECT_EQ(ok, proof != none);
    EXPECT_EQ(bot().ringsToday, proof != none ? 1 : 0);
    EXPECT_EQ(chatLines(), proof != none
                               ? Texts{"Bình|@NN: Phát nhẫn thành công. Chúc bạn chơi game vui vẻ!"}
                               : Texts{});
  }
}

TEST_F(RingOrderTest, AStoreWithoutTheRingAnswersAtOnce) {
  startBot();
  store(false);
  bool ok = true;
  startStep([&] { ok = bot().handOverRing("Bình", 2); });
  advanceToNextWait(0, [] { Auto_NTGT::clanItemsAnswered(); });
  advanceToNextWait(500);
  ASSERT_TRUE(finished());
  EXPECT_FALSE(ok);
  EXPECT_EQ(bot().ringsToday, 0);
}

TEST_F(RingOrderTest, AShortFundStopsTheBot) {
  startBot();
  Char::st().clan->coin = 99'999;
  EXPECT_FALSE(bot().buyRing(2));
  EXPECT_FALSE(code().auto_);
}

TEST_F(RingOrderTest, TheExpelEndsByTheServersAnswer) {
  struct Row {
    const char* notice;  // "" none: the wait times out
    bool expelled;
    int count;
  } rows[] = {
      {"Bình đã rời khỏi gia tộc", true, 1},
      {"Mỗi ngày chỉ trục xuất tối đa 5 thành viên.", false, 5},
      {"Bình đã gia nhập gia tộc", false, 5},
      {"", false, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.notice);
    startBot();
    bool expelled = !r.expelled;
    startStep([&] { expelled = bot().expelMember("Bình"); });
    advanceToNextWait(500);  // the request sent, the answer awaited
    if (*r.notice)
      advanceToNextWait(0, [&] { bot().parseClanNotice(r.notice); });
    else
      advanceToNextWait(10'000);
    ASSERT_TRUE(finished());
    EXPECT_EQ(expelled, r.expelled);
    EXPECT_EQ(bot().expelledToday, r.count);
  }
  bot().expelledToday = 5;
  EXPECT_FALSE(bot().expelMember("Bình"));
}

TEST_F(RingOrderTest, TheOrderBlocksOfTheNote) {
  startBot();
  Auto_NTGT_2 fresh(kStart, 3, "Bình", true, 150000), old(kStart, 3, "Bình", false, 150000);
  const std::string head =
      "\r\n==========" + Auto_NTGT::noteTimestamp() + "==========\r\n- IG: Bình";
  const std::string buy = ")\r\n- Mua: Nhẫn cấp 3\r\n- Giá: 150.000 xu\r\n";
  struct Row {
    const Auto_NTGT_2* r;
    char kind;
    std::string want;
  } rows[] = {
      {&fresh, 'A', head + " (chưa vào gia tộc" + buy},
      {&old, 'A', head + " (thành viên cũ" + buy},
      {&fresh, 'B', head + " (chưa vào gia tộc" + buy + "- Mời vào gia tộc: Thành công\r\n"},
      {&old, 'B', head + " (Thành viên cũ" + buy},
      {&old, 'C', head + " (chưa vào gia tộc" + buy},
      {&old, 'D', head + " (chưa vào gia tộc" + buy + "- Mời vào gia tộc: Thành công\r\n"},
  };
  for (const Row& r : rows) EXPECT_EQ(bot().block(*r.r, r.kind), r.want) << r.kind;
  const Code::Calendar c = Code::calendarNow();
  EXPECT_EQ(Auto_NTGT::noteTimestamp(),
            " [ " + std::to_string(c.dayOfMonth) + "-" + std::to_string(c.month) + "-" +
                std::to_string(c.year) + " " + std::to_string(c.hour) + ":" +
                std::to_string(c.minute) + ":" + std::to_string(c.second) + " ] ");
}

TEST_F(RingOrderTest, ArmingBuildsTheAutoMessageAndKeepsTodaysCounters) {
  me().cClanName.clear();
  startBot();
  EXPECT_EQ(*Auto_NTGT::st().noiDungAutoMsg,
            "Bot bán NTGT tự động tại: Lang khu 5/n/Số lượng có hạn, ae nhanh đến mua kẻo hết");
  EXPECT_EQ(bot().autoMsgLines.size(), 2u);
  EXPECT_EQ(bot().helpLines.size(), 2u);
  EXPECT_FALSE(Char::st().isABuff);
  bot().ringsToday = 3;
  bot().expelledToday = 2;
  bot().resetAuto();
  EXPECT_EQ(bot().ringsToday, 3);
  EXPECT_EQ(bot().expelledToday, 2);
  // The same day number a month later is a new day.
  clock->advance(int64_t{31} * 24 * 3600 * 1000);
  bot().resetAuto();
  EXPECT_EQ(bot().ringsToday, 0);
  EXPECT_EQ(bot().expelledToday, 0);
}

// The days of the daily counters and of the notes are of the wall clock: a step of it past
// midnight (UTC+7) is a new day, while the stamps and intervals stay where they were.
TEST_F(RingOrderTest, AStepOfTheWallClockPastMidnightIsANewDayAndMovesNoStamp) {
  clock->set(1'710'089'940'000);  // 2024-03-10 23:59 in UTC+7
  SteppedWall wall(clock.clock());
  startBot();
  bot().ringsToday = 3;
  const std::string localDate = SaveFileNTGT::getCurrentDate();
  const int64_t stamp = Clock::now();
  wall.step(2 * 60'000);
  EXPECT_EQ(Clock::now(), stamp);
  const Code::Calendar c = Code::calendarNow();
  EXPECT_EQ((std::vector<int>{c.year, c.month, c.dayOfMonth, c.hour, c.minute}),
            (std::vector<int>{2024, 3, 11, 0, 1}));
  const ZonedTime t = Res::nowUtc7();
  EXPECT_EQ((std::vector<int>{t.day, t.hour, t.minute}), (std::vector<int>{11, 0, 1}));
  bot().resetAuto();
  EXPECT_EQ(bot().ringsToday, 0);
  wall.step(86'400'000);  // a day later in every zone
  EXPECT_NE(SaveFileNTGT::getCurrentDate(), localDate);
  EXPECT_EQ(Clock::now(), stamp);
}

TEST_F(RingOrderTest, APurchasePaidByABuyerOutOfViewIsOwed) {
  struct Row {
    bool newMember;
    int table;
  } rows[] = {{true, 1}, {false, 2}};
  for (const Row& r : rows) {
    startBot();
    auto paid = std::make_shared<Auto_NTGT_2>(kStart, 2, "Xa", r.newMember, 100000);
    paid->status = 0;
    Auto_NTGT::book().pendingOrders.put("Xa", paid);
    bot().trade.partnerName = "Xa";
    bot().order = paid;
    bot().trade.markState(58);
    bot().update();
    EXPECT_EQ(bot().trade.readState(), 0);
    EXPECT_FALSE(Auto_NTGT::findPendingOrder("Xa"));
    EXPECT_TRUE(Auto_NTGT::table(r.table).get("Xa")) << r.table;
    Auto_NTGTBook back;
    EXPECT_TRUE(back.awaitingJoin.get("Xa") || back.ringsOwed.get("Xa"));
    Auto_NTGT::removeDebt(r.table, "Xa");
  }
}

// After the bot's accept the dialogue ends as it must (the buyer out of view, or 10,001 ms after
// the bot's lock) with one cancel, but the order waits for the trade's own end: a completion that
// beat the cancel to the server still records the owed ring; a cancel leaves the order pending.
TEST_F(RingOrderTest, AnAcceptedTradeIsSettledByItsOwnEnd) {
  struct Row {
    const char* name;
    bool timesOut;  // else the buyer walks out of view right after the accept
    bool newMember;
    int end;    // the server's end: 58 completed, 57 cancelled
    int table;  // where the order is owed; 0 none
  } rows[] = {
      {"out of view, a newcomer, completed", false, true, 58, 1},
      {"out of view, a member, completed", false, false, 58, 2},
      {"timed out, a newcomer, completed 5 s after the accept", true, true, 58, 1},
      {"timed out, a member, completed 5 s after the accept", true, false, 58, 2},
      {"out of view, cancelled", false, true, 57, 0},
      {"timed out, cancelled", true, false, 57, 0},
  };
  const std::shared_ptr<Char> buyer = binh();
  auto trades = [] {
    std::vector<int> out;
    for (int c : commands())
      if (c != -22 && c != -23) out.push_back(c);
    return out;
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    startBot();
    if (!binh()) scr().vCharInMap.addElement(buyer);
    acceptedOrder(r.newMember, 6000);
    Texts lines;
    if (r.timesOut) {
      clock->advance(4000);
      bot().update();
      EXPECT_EQ(bot().trade.readState(), -46);
      clock->advance(1);
      bot().update();
      lines = {"Bình|@NN: Có lỗi xảy ra!"};
      dispatch(2, kit::charId(world::kOtherId));
      clock->advance(999);
    } else {
      dispatch(2, kit::charId(world::kOtherId));
      bot().update();
    }
    EXPECT_EQ(chatLines(), lines);
    EXPECT_EQ(trades(), std::vector<int>{57});
    if (r.end == 58)
      dispatch(58, kit::tradeEnd(51000));
    else
      dispatch(57);
    bot().update();
    if (r.end == 57) {
      EXPECT_EQ(bot().trade.readState(), -57);
      clock->advance(5000);
      bot().update();
    }
    EXPECT_EQ(bot().trade.readState(), 0);
    EXPECT_FALSE(bot().order);
    EXPECT_EQ(Auto_NTGT::findPendingOrder("Bình") != nullptr, r.table == 0);
    const Auto_NTGTBook back;  // as stored
    for (int t : {1, 2, 3}) {
      EXPECT_EQ(Auto_NTGT::table(t).get("Bình") != nullptr, t == r.table) << t;
      const NtgtTable& stored = t == 1   ? back.awaitingJoin
                                : t == 2 ? back.ringsOwed
                                         : back.refundsOwed;
      EXPECT_EQ(stored.get("Bình") != nullptr, t == r.table) << t;
    }
    if (r.table) Auto_NTGT::removeDebt(r.table, "Bình");
    Auto_NTGT::book().pendingOrders.clear();
    SendQueue::gI().clear();
  }
}

// A cancelled accepted trade whose end never comes frees the bot 60,000 ms later.
TEST_F(RingOrderTest, AnAcceptedTradeWithoutAnEndIsLetGoAtItsBound) {
  startBot();
  acceptedOrder(false, 10'001);
  bot().update();
  EXPECT_EQ(bot().trade.readState(), Auto_NTGT::kAwaitingEnd);
  clock->advance(Auto_NTGT::kTradeEndWaitMs - 1);
  bot().update();
  EXPECT_EQ(bot().trade.readState(), Auto_NTGT::kAwaitingEnd);
  clock->advance(1);
  bot().update();
  EXPECT_EQ(bot().trade.readState(), 0);
  EXPECT_FALSE(bot().order);
  EXPECT_TRUE(Auto_NTGT::findPendingOrder("Bình"));
  EXPECT_EQ(chatLines(), Texts{"Bình|@NN: Có lỗi xảy ra!"});
  const std::vector<int> got = commands();
  EXPECT_EQ(std::count(got.begin(), got.end(), 57), 1);
}

// An outsider orders, pays, joins, gets the ring and is expelled again.
TEST_F(RingOrderTest, AnOutsiderIsServedFromOrderToExpel) {
  startBot();
  Auto_NTGT::st().ghiLichSu = false;
  bot().ringOrder("Bình", "n3");
  chatLines();  // the reader's queued replies go out with the worker's next passes
  ASSERT_TRUE(Auto_NTGT::findPendingOrder("Bình"));
  EXPECT_FALSE(bot().clanLoaded);  // asked again at the next step
  bot().clanLoaded = true;
  auto stepThrough = [&](const std::vector<std::pair<int64_t, std::function<void()>>>& waits) {
    startStep([&] { bot().update(); });
    for (const auto& [ms, between] : waits) advanceToNextWait(ms, between);
    ASSERT_TRUE(finished());
  };
  dispatch(43, kit::tradeInvite(world::kOtherId));
  stepThrough({{1000, nullptr}});
  EXPECT_EQ(bot().trade.readState(), -43);
  dispatch(37, kit::tradeOpen("Bình"));
  stepThrough({{1000, nullptr}});
  EXPECT_EQ(bot().trade.readState(), -37);
  EXPECT_EQ(scr().coinTrade, 0);
  dispatch(45, kit::partnerOffer(150000, {}));
  bot().update();
  EXPECT_EQ(bot().trade.readState(), -45);
  dispatch(46);
  clock->advance(5999);
  bot().update();
  EXPECT_EQ(bot().trade.readState(), 46);
  clock->advance(1);
  bot().update();
  EXPECT_EQ(bot().trade.readState(), -46);
  dispatch(58, kit::tradeEnd(500000));
  store(true);
  stepThrough({
      {500, nullptr},  // then the invitation
      {0, [&] { bot().parseClanNotice("Bình đã gia nhập gia tộc Rong"); }},
      {0, [] { Auto_NTGT::clanItemsAnswered(); }},
      {500, nullptr},
      {0, [&] { bot().parseClanNotice("Bình đã nhận được nhẫn thuật gia tộc"); }},
      {500, nullptr},
      {500, nullptr},  // then the expel
      {0, [&] { bot().parseClanNotice("Bình đã rời khỏi gia tộc"); }},
  });
  EXPECT_EQ(bot().trade.readState(), 0);
  EXPECT_EQ(bot().ringsToday, 1);
  EXPECT_EQ(bot().expelledToday, 1);
  EXPECT_EQ(Auto_NTGT::book().pendingOrders.size() + Auto_NTGT::book().ringsOwed.size() +
                Auto_NTGT::book().awaitingJoin.size() + Auto_NTGT::book().refundsOwed.size(),
            0);
  EXPECT_EQ(
      chatLines(),
      (Texts{
          "Bình|@NN: Bạn đặt mua NTGT 3 với giá 150.000 xu. Hãy giao dịch và chuyển xu cho mình!",
          "Bình|@NN: Bạn có thời gian 5 phút để chuyển xu.",
          "Bình|@NN: Phát nhẫn thành công. Chúc bạn chơi game vui vẻ!"}));
}

// A buyer silent at the invitation keeps a paid record, from the start of the wait on; after a
// restart his next invitation repeats the clan invitation.
TEST_F(RingOrderTest, ASilentBuyerIsInvitedAgainAfterARestart) {
  startBot();
  auto paid = std::make_shared<Auto_NTGT_2>(kStart, 2, "Bình", true, 100000);
  paid->status = 0;
  bot().trade.partnerId = world::kOtherId;
  bot().order = paid;
  bot().trade.markState(58);
  startStep([&] { bot().update(); });
  advanceToNextWait(500);
  // In the invitation's wait the paid order is already on record (a restart now keeps it).
  EXPECT_TRUE(LockGame::isWaiting(Gate::clan));
  EXPECT_TRUE(Auto_NTGTBook().awaitingJoin.get("Bình"));
  advanceToNextWait(15'000);  // no answer
  advanceToNextWait(100);
  ASSERT_TRUE(finished());
  ASSERT_TRUE(Auto_NTGT::findAwaitingJoin("Bình"));
  // The restart: the tables come back from the record.
  Auto_NTGT::book().awaitingJoin.clear();
  Auto_NTGTBook back;
  ASSERT_TRUE(back.awaitingJoin.get("Bình"));
  Auto_NTGT::book().awaitingJoin.put("Bình", back.awaitingJoin.get("Bình"));
  SendQueue::gI().clear();
  dispatch(43, kit::tradeInvite(world::kOtherId));
  startStep([&] { bot().update(); });  // straight into the invitation's wait
  EXPECT_TRUE(LockGame::isWaiting(Gate::clan));
  EXPECT_EQ(bot().awaitName, "Bình");
  advanceToNextWait(15'000);
  advanceToNextWait(100);
  ASSERT_TRUE(finished());
  EXPECT_TRUE(Auto_NTGT::findAwaitingJoin("Bình"));
  Auto_NTGT::removeDebt(1, "Bình");
}

// A buyer now in another clan gets his xu back at his next trade: the bot offers the price.
TEST_F(RingOrderTest, ABuyerInAnotherClanIsRefunded) {
  startBot();
  binh()->cClanName = "Khac";
  auto paid = std::make_shared<Auto_NTGT_2>(kStart, 3, "Bình", true, 150000);
  paid->status = 0;
  Auto_NTGT::putDebt(1, paid);
  dispatch(43, kit::tradeInvite(world::kOtherId));
  bot().update();
  EXPECT_TRUE(Auto_NTGT::findRefundOwed("Bình"));
  EXPECT_FALSE(Auto_NTGT::findAwaitingJoin("Bình"));
  EXPECT_EQ(chatLines(),
            Texts{"Bình|@NN: Bạn không thể mua nhẫn. Hãy giao dịch với mình để nhận lại xu!"});
  SendQueue::gI().clear();
  me().xu = 200000;
  dispatch(43, kit::tradeInvite(world::kOtherId));
  startStep([&] { bot().update(); });
  advanceToNextWait(1000);
  ASSERT_TRUE(finished());
  dispatch(37, kit::tradeOpen("Bình"));
  startStep([&] { bot().update(); });
  advanceToNextWait(1000);
  ASSERT_TRUE(finished());
  EXPECT_EQ(scr().coinTrade, 150000);
  EXPECT_EQ(me().xu, 200000);  // lowered by the server at the end, not here
  dispatch(45, kit::partnerOffer(0, {}));
  bot().update();
  EXPECT_EQ(bot().trade.readState(), -45);
  dispatch(46);
  clock->advance(6000);
  bot().update();
  dispatch(58, kit::tradeEnd(50000));
  bot().update();
  EXPECT_FALSE(Auto_NTGT::findRefundOwed("Bình"));
  EXPECT_EQ(chatLines(),
            Texts{"Bình|@NN: Cám ơn bạn ủng hộ. Hãy quay lại mua vào lúc khác bạn nhé!"});
}

// A buyer without any order gets the help lines once; a second invitation within 10,000 ms of
// the last line gets none.
TEST_F(RingOrderTest, ABuyerWithoutAnOrderGetsTheHelpOnce) {
  startBot();
  bot().helpLines = {"a", "b"};
  Auto_NTGTBook& b = Auto_NTGT::book();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    dispatch(43, kit::tradeInvite(world::kOtherId));
    startStep([&] { bot().update(); });
    advanceToNextWait(1000);
    ASSERT_TRUE(finished());
    EXPECT_EQ(bot().trade.readState(), 0);
    SlotUnlock unlock;
    // The sender's lines go 100 ms apart; the stamp comes after the last.
    ASSERT_TRUE(eventually(
        [&] {
          if (locked(slot, [&] { return !b.senderRunning && b.queue.empty(); })) return true;
          clock->advance(100);
          return false;
        },
        20'000));
  }
  EXPECT_EQ(b.sendersStarted, 1);
  EXPECT_TRUE(b.ntgtHelpSessions.containsKey("Bình"));
  EXPECT_EQ(chatLines(), (Texts{"Bình|@NN: a", "Bình|@NN: b"}));
}

// A paid purchase whose ring the store lacks and the fund cannot buy stops the bot and stays
// owed.
TEST_F(RingOrderTest, AShortFundLeavesTheRingOwed) {
  Char::st().clan->coin = 0;
  paidWithoutARing();  // the fund is short: the second look begins
  advanceToNextWait(0, [] { Auto_NTGT::clanItemsAnswered(); });
  advanceToNextWait(500);
  ASSERT_TRUE(finished());
  EXPECT_FALSE(code().auto_);
  EXPECT_TRUE(Auto_NTGT::findRingOwed("Bình"));
  EXPECT_EQ(chatLines(), Texts{"Bình|@NN: Hãy chờ mình đi mua nhẫn đừng đi đâu nhé!"});
  Auto_NTGT::removeDebt(2, "Bình");
}

// A paid purchase whose ring the store lacks: the buyer is told to wait before the bot goes to
// buy one.
TEST_F(RingOrderTest, TheWaitLineGoesOutBeforeThePurchase) {
  onlyNpc(Auto_NTGT::kClanShopNpc);
  paidWithoutARing();  // the line, then the shop's menu awaited
  advanceToNextWait(0, [] { LockGame::releaseItemUse(); });  // the shop answered: the buy goes out
  const std::vector<int> got = commands();
  const auto line = std::find(got.begin(), got.end(), -22);
  const auto buy = std::find(got.begin(), got.end(), 13);
  EXPECT_NE(buy, got.end());
  EXPECT_LT(line, buy);
  advanceToNextWait(5000);  // the buy unanswered: the second look
  advanceToNextWait(0, [] { Auto_NTGT::clanItemsAnswered(); });
  advanceToNextWait(500);
  ASSERT_TRUE(finished());
  EXPECT_EQ(chatLines(), Texts{"Bình|@NN: Hãy chờ mình đi mua nhẫn đừng đi đâu nhé!"});
  EXPECT_TRUE(Auto_NTGT::findRingOwed("Bình"));  // still no ring: owed
  Auto_NTGT::removeDebt(2, "Bình");
}

// The buyer's lock and acceptance in one read, with a stamp of an earlier trade left: the bot
// still waits 6,000 ms from this lock, accepts, and awaits the server's close.
TEST_F(RingOrderTest, ALockAndAnAcceptInOneReadKeepTheWait) {
  startBot();
  bot().trade.partnerId = world::kOtherId;
  bot().trade.partnerName = "Bình";
  bot().order = std::make_shared<Auto_NTGT_2>(kStart, 1, "Bình", false, 50000);
  bot().order->status = 0;
  bot().trade.mark(-37, clock->nowMs());
  bot().trade.lockStamp = clock->nowMs() - 60'000;
  scr().isPaintTrade = true;
  scr().typeTrade = 1;
  scr().arrItemTradeOrder.assign(12, nullptr);
  dispatch(45, kit::partnerOffer(50000, {}));
  dispatch(46);
  SendQueue::gI().clear();
  holdsFor(
      6000, [] { bot().update(); }, [] { return bot().trade.readState(); }, 46);
  bot().update();
  EXPECT_EQ(bot().trade.readState(), -46);
  EXPECT_EQ(commands(), (std::vector<int>{46}));
  clock->advance(4000);
  bot().update();
  EXPECT_EQ(bot().trade.readState(), -46);  // the server's close is awaited
  EXPECT_TRUE(chatLines().empty());
  bot().endTrade();
  EXPECT_EQ(bot().trade.lockStamp.load(), 0);
}

// With the fund the bot goes to the clan shop's keeper, opens its menu and buys one ring of the
// level from window 34.
TEST_F(RingOrderTest, APurchaseBuysFromTheClanShop) {
  startBot();
  onlyNpc(Auto_NTGT::kClanShopNpc);
  bool ok = false;
  startStep([&] { ok = bot().buyRing(2); });
  advanceToNextWait(0, [] { LockGame::releaseItemUse(); });  // the shop answered: the buy goes out
  advanceToNextWait(5000);
  ASSERT_TRUE(finished());
  EXPECT_TRUE(ok);
  std::vector<Sent> buys;
  for (const Sent& s : sent())
    if (s.command == 13) buys.push_back(s);
  ASSERT_EQ(buys.size(), 1u);
  EXPECT_EQ(static_cast<int8_t>(buys[0].payload.at(0)), Item::kClanShopUI);
  EXPECT_EQ(static_cast<int8_t>(buys[0].payload.at(1)), 2);
}

}  // namespace
}  // namespace qel::test
