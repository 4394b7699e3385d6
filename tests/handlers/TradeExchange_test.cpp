// The trade with another player (43, 37, 45, 46, 57, 58) and the trading bots' marks.
#include <atomic>
#include <functional>
#include <thread>

#include "autoplay/Auto_Buy.h"
#include "autoplay/Auto_GiaoDo.h"
#include "autoplay/Auto_NTGT.h"
#include "autoplay/Auto_NhanDo.h"
#include "autoplay/Auto_SellPro.h"
#include "autoplay/forms/FormListBlock.h"
#include "autoplay/forms/FormListParty.h"
#include "handlers/TradeSupport.h"
#include "ui/InfoDlg.h"

namespace qel::test {
namespace {

using kit::PeerOffer;

// Takes a trade from the invitation (43) through opening (37), the partner's offer (45) and
// acceptance (46) to its end by cancel (57) or completion (58). Each message goes through
// dispatch, and the tests check the requests sent back, the trade state of the screen and the
// marks left on a bot. Code::st().auto_ holds the current task and decides whether a bot answers
// or is marked, so tests set it before dispatching. A settable clock makes the recorded times
// exact. The last test adds a worker thread that shares the marks with the dispatching thread.
constexpr int kAccept = 44, kRefuse = 56, kCancel = 57;

class TradeExchangeTest : public TradeTest {
 protected:
  // Builds the expected request: the inviter's id as a 32-bit value under command 44. A refusal,
  // by contrast, carries no payload.
  static Sent accept(int id) {
    peer::PeerWriter w;
    w.i32(id);
    return {kAccept, w.take()};
  }
  static Sent refuse() { return {kRefuse, {}}; }
  // Replaces the current task with a new Bot; the marks themselves are read from the bot's own
  // gI() object.
  template <class Bot>
  static void current() {
    Code::st().auto_ = std::make_shared<Bot>();
  }
  // Opening over a trade that is still open sends a cancel request, so the queue is cleared to
  // keep it out of the caller's later sent() checks.
  void openTrade() {
    dispatch(37, kit::tradeOpen("Bình"));
    SendQueue::gI().clear();
  }
};

TEST_F(TradeExchangeTest, AnInvitationIsAnsweredByTaskAndLists) {
  struct Row {
    const char* name;
    std::function<void()> setUp;
    std::vector<Sent> sent;
    std::string dialog;  // the last dialog asked for
  };
  const std::string question =
      "YESNO88810/88811:Bình mời bạn giao dịch. Bạn có muốn giao dịch không?";
  // The current task is asked before the lists: the receive task accepts even a blocked name.
  // Without a deciding task, a blocked name, or one missing from the list while the filter is on,
  // is refused. Otherwise the question is shown and nothing is sent until it is answered.
  const Row rows[] = {
      {"no task", [] {}, {}, question},
      {"receive task, blocked",
       [] {
         current<Auto_NhanDo>();
         FormListBlock::st().list.addElement("Bình");
       },
       {accept(world::kOtherId)},
       ""},
      {"blocked", [] { FormListBlock::st().list.addElement("Bình"); }, {refuse()}, "END"},
      {"blocked with a tag",
       [] { FormListBlock::st().list.addElement("Bình"); },
       {refuse()},
       "END"},
      {"filter on, not listed", [] { Code::st().isALocNhom = true; }, {refuse()}, "END"},
      {"filter on, listed",
       [] {
         Code::st().isALocNhom = true;
         FormListParty::st().list.addElement("Bình");
       },
       {},
       question},
      {"buyer with something to buy",
       [] {
         current<Auto_Buy>();
         Auto_Chat_Buy::st().itemList.addElement(BuyEntry{16, 100});
       },
       {accept(world::kOtherId)},
       ""},
      {"buyer with nothing to buy", [] { current<Auto_Buy>(); }, {refuse()}, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // The task, the filter and the lists are shared state that outlives a row, so all of it is
    // cleared before setUp adds what the row needs.
    Code::st().auto_.reset();
    Code::st().isALocNhom = false;
    FormListBlock::st().list.removeAllElements();
    FormListParty::st().list.removeAllElements();
    Auto_Chat_Buy::st().itemList.removeAllElements();
    Auto_Buy::st().instance.reset();
    SendQueue::gI().clear();
    dialogs().clear();
    // A tag at the start is dropped before the name is compared, so "[VIP]Bình" matches the listed
    // "Bình". The else branch puts the plain name back for the rows that follow.
    if (std::string(r.name) == "blocked with a tag")
      GameScr::findCharById(world::kOtherId)->cName = "[VIP]Bình";
    else
      GameScr::findCharById(world::kOtherId)->cName = "Bình";
    r.setUp();
    dispatch(43, kit::tradeInvite(world::kOtherId));
    EXPECT_EQ(sent(), r.sent);
    // The buyer's refusal line is queued for the worker, never sent from the reader thread.
    EXPECT_EQ(Code::queuedPrivateLines(), std::string(r.name) == "buyer with nothing to buy");
    EXPECT_EQ(dialogs().empty() ? "" : dialogs().back(), r.dialog);
  }
}

// Only a leading tag is dropped. Here the whole name is compared with "Bình", does not match, and
// the question is asked.
TEST_F(TradeExchangeTest, ATagInsideANameIsNotRemoved) {
  GameScr::findCharById(world::kOtherId)->cName = "X[VIP]Bình";
  FormListBlock::st().list.addElement("Bình");
  dispatch(43, kit::tradeInvite(world::kOtherId));
  EXPECT_TRUE(sent().empty());
  EXPECT_TRUE(dialogs().back().starts_with("YESNO"));
}

// An id that belongs to no known character leads to neither a refusal nor a question.
TEST_F(TradeExchangeTest, AnUnknownInviterGetsNothing) {
  dispatch(43, kit::tradeInvite(12345));
  EXPECT_TRUE(sent().empty());
  EXPECT_TRUE(dialogs().empty());
}

TEST_F(TradeExchangeTest, SellingBotsTakeTheInvitationUnlessServing) {
  clock->set(7000);
  current<Auto_SellPro>();
  Auto_SellPro& shop = Auto_SellPro::gI();
  // The clock stands at 7000, so a time written by the invitation would show; the mark sets the
  // state and the buyer but leaves eventTime at 5.
  shop.eventTime = 5;
  dispatch(43, kit::tradeInvite(world::kOtherId));
  EXPECT_EQ(shop.tradeState, 43);
  EXPECT_EQ(shop.buyerCharId, world::kOtherId);
  EXPECT_EQ(shop.buyerName, "Bình");
  EXPECT_EQ(shop.eventTime, 5);
  EXPECT_TRUE(sent().empty());

  // A partner recorded (by an invitation or by name from an order) keeps the bot.
  for (int id : {world::kOtherId, -1}) {
    shop.tradeState = 0;
    shop.buyerCharId = id;
    shop.buyerName = "Bình";
    dispatch(43, kit::tradeInvite(world::kPkId));
    EXPECT_EQ(shop.tradeState, 0);
    EXPECT_EQ(shop.buyerCharId, id);
    EXPECT_EQ(shop.buyerName, "Bình");
  }
  // The second inviter is ignored silently: no refusal goes out and no question is shown.
  EXPECT_TRUE(sent().empty());
  EXPECT_TRUE(dialogs().empty());

  current<Auto_NTGT>();
  dispatch(43, kit::tradeInvite(world::kPkId));
  EXPECT_EQ(Auto_NTGT::gI().trade.state.load(), 43);
  EXPECT_EQ(Auto_NTGT::gI().trade.partnerId.load(), world::kPkId);
}

TEST_F(TradeExchangeTest, OpeningTheTradeCancelsOneStillOpen) {
  const int trades = releases(Gate::trade);
  dispatch(37, kit::tradeOpen("Bình"));
  EXPECT_TRUE(sent().empty());
  EXPECT_TRUE(scr().isPaintTrade);
  EXPECT_EQ(GameScr::gI().tradeName, "Bình");
  // Both sides start with 12 empty places, not with empty arrays, so offers can be stored by
  // index.
  EXPECT_EQ(scr().arrItemTradeMe, std::vector<std::shared_ptr<Item>>(12));
  EXPECT_EQ(scr().arrItemTradeOrder, std::vector<std::shared_ptr<Item>>(12));
  EXPECT_EQ(releases(Gate::trade) - trades, 1);
  EXPECT_FALSE(scr().partnerLocked);
  // These values are left over on purpose, to show that a second opening resets them as well as
  // sending one cancel for the first trade.
  scr().typeTrade = 1;
  scr().partnerLocked = true;
  GameScr::gI().tradeItemName = "A";
  dispatch(37, kit::tradeOpen("Chi"));
  EXPECT_EQ(sent(), (std::vector<Sent>{{kCancel, {}}}));
  EXPECT_EQ(scr().typeTrade, 0);
  EXPECT_FALSE(scr().partnerLocked);
  EXPECT_EQ(GameScr::gI().tradeItemName, "");
}

TEST_F(TradeExchangeTest, ThePartnersOffer) {
  addTemplate(820, 1, "Kiếm");
  openTrade();
  clock->set(10'000'500);
  scr().typeTrade = 1;
  MessagePtr m = dispatch(
      45, kit::partnerOffer(300, {PeerOffer{820, 4, true, 1}, PeerOffer{16, {}, false, -2}}));
  EXPECT_EQ(m->reader().available(), 0u);
  EXPECT_EQ(scr().typeTradeOrder, 1);
  EXPECT_TRUE(scr().partnerLocked);
  EXPECT_EQ(scr().coinTradeOrder, 300);
  // The time is in whole seconds plus 5: 10'000'500 ms gives 10'000, and 5 more make 10'005.
  EXPECT_EQ(scr().timeTrade, 10'005);
  const auto& offer = scr().arrItemTradeOrder;
  ASSERT_EQ(offer.size(), 12u);
  ASSERT_TRUE(offer[1]);
  EXPECT_EQ(offer[0]->upgrade, 4);
  EXPECT_TRUE(offer[0]->isExpires);
  EXPECT_EQ(offer[1]->quantity, -2);
  // Offered items take their index from their order in the message, and quantities are signed.
  EXPECT_EQ(offer[1]->indexUI, 1);
  EXPECT_EQ(offer[1]->typeUI, 3);
  EXPECT_FALSE(offer[2]);

  scr().timeTrade = 0;
  // An empty offer replaces the earlier one with 12 empty places and still sets the time.
  dispatch(45, kit::partnerOffer(0, {}));
  EXPECT_EQ(scr().arrItemTradeOrder, std::vector<std::shared_ptr<Item>>(12));
  EXPECT_EQ(scr().timeTrade, 10'005);

  // Thirteen items, and a missing template: the items before stay, no time is set.
  for (const auto& bad : {std::vector<PeerOffer>(13),
                          std::vector<PeerOffer>{{16, {}, false, 1}, {999, {}, false, 1}}}) {
    scr().timeTrade = 0;
    LogCapture log;
    dispatch(45, kit::partnerOffer(5, bad));
    EXPECT_EQ(log.out(), "ERROR COMAND: 45\n");
    EXPECT_TRUE(scr().arrItemTradeOrder[0]);
    EXPECT_EQ(scr().coinTradeOrder, 5);
    EXPECT_EQ(scr().timeTrade, 0);
  }
}

TEST_F(TradeExchangeTest, ThePartnerAccepts) {
  // Opening leaves typeTrade at 0, so the first 46 only records the partner's side. Once the own
  // side is at 2 as well, the same message shows the waiting dialog and releases the trade gate.
  openTrade();
  const int trades = releases(Gate::trade);
  dispatch(46);
  EXPECT_EQ(scr().typeTradeOrder, 2);
  EXPECT_FALSE(InfoDlg::st().isShow);
  EXPECT_EQ(releases(Gate::trade), trades);
  scr().typeTrade = 2;
  dispatch(46);
  EXPECT_TRUE(InfoDlg::st().isShow);
  EXPECT_TRUE(InfoDlg::st().isLock);
  EXPECT_EQ(InfoDlg::st().title, "Xin chờ");
  EXPECT_EQ(InfoDlg::st().delay, 5000);
  EXPECT_EQ(releases(Gate::trade) - trades, 1);
}

TEST_F(TradeExchangeTest, TheServerEndsTheTradeWithoutACancelRequest) {
  for (int command : {57, 58}) {
    SCOPED_TRACE(command);
    openTrade();
    const int trades = releases(Gate::trade);
    // 58 carries the new coin balance; 57 has no payload.
    dispatch(command, command == 58 ? kit::tradeEnd(10) : Buf{});
    EXPECT_TRUE(sent().empty());
    EXPECT_FALSE(scr().isPaintTrade);
    EXPECT_EQ(releases(Gate::trade) - trades, 1);
  }
}

TEST_F(TradeExchangeTest, TheEndOfATradeIsMarkedWithItsOutcome) {
  struct Row {
    const char* name;
    bool open;
    int command;
    TradeOutcome outcome;
    int ended;  // trades counted as ended
  };
  // A completion counts even when the window was already closed here. A cancel counts only while
  // the window is open, so the last row merely keeps the outcome set before the message.
  const Row rows[] = {
      {"completed", true, 58, TradeOutcome::completed, 1},
      {"cancelled", true, 57, TradeOutcome::cancelled, 1},
      {"completed, window closed here", false, 58, TradeOutcome::completed, 1},
      {"cancel without a window", false, 57, TradeOutcome::completed, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    scr().tradeOutcome = TradeOutcome::completed;
    const int before = scr().tradesEnded;
    if (r.open) openTrade();
    dispatch(r.command, r.command == 58 ? kit::tradeEnd(0) : Buf{});
    EXPECT_EQ(scr().tradeOutcome, r.outcome);
    EXPECT_EQ(scr().tradesEnded - before, r.ended);
    EXPECT_FALSE(scr().isPaintTrade);
  }
  // A second trade after a cancelled one: the new outcome replaces the old.
  openTrade();
  dispatch(57);
  openTrade();
  dispatch(58, kit::tradeEnd(0));
  EXPECT_EQ(scr().tradeOutcome, TradeOutcome::completed);
}

TEST_F(TradeExchangeTest, ACancelledTradeGivesTheOwnOfferBack) {
  // The own side offered the item of bag slot 7 and 300 coins, taken from its coins.
  for (int command : {57, 58}) {
    SCOPED_TRACE(command);
    // Seeding empties bag slot 7 again; the item given back by 57 would otherwise still be there
    // when 58 is checked.
    world::seed();
    openTrade();
    auto offered = std::make_shared<Item>();
    offered->indexUI = 7;
    scr().arrItemTradeMe[0] = offered;
    scr().coinTrade = 300;
    me().xu = 700;
    dispatch(command, command == 58 ? kit::tradeEnd(900) : Buf{});
    EXPECT_TRUE(sent().empty());
    if (command == 57) {
      // The item returns to the slot named by its indexUI, and the offered coins are added back:
      // 700 + 300 = 1000.
      EXPECT_EQ(bag(7), offered);
      EXPECT_EQ(me().xu, 1000);
    } else {
      EXPECT_FALSE(bag(7));  // given away: the server's balance stands
      EXPECT_EQ(me().xu, 900);
    }
  }
}

TEST_F(TradeExchangeTest, TheTradeIsDone) {
  struct Row {
    int coins;
    std::string received;
    std::string notice;  // "" none
  };
  // Goods are named before coins, a part that is missing is left out, and a trade that brought
  // nothing gives no notice.
  const Row rows[] = {{250, "", "Bạn nhận được 250 Xu"},
                      {250, "Vật 16", "Bạn nhận được Vật 16, 250 Xu"},
                      {0, "Vật 16", "Bạn nhận được Vật 16"},
                      {0, "", ""}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.coins);
    openTrade();
    InfoMe::st().infoWaitToShow.removeAllElements();
    // An age of -1 marks a free text place and 0 one that has just started, so the check below can
    // tell whether this message started a text.
    scr().flyTextAge.fill(-1);
    InfoDlg::st().isShow = true;
    GameScr::gI().tradeItemName = r.received;
    scr().coinTradeOrder = r.coins;
    scr().coinTrade = 9;
    dispatch(58, kit::tradeEnd(-40));
    // The balance comes from the message as it is; the 9 coins offered here are not added to it.
    EXPECT_EQ(me().xu, -40);
    EXPECT_TRUE(scr().arrItemTradeMe.empty());
    EXPECT_TRUE(scr().arrItemTradeOrder.empty());
    EXPECT_EQ(scr().coinTrade, 0);
    EXPECT_EQ(scr().coinTradeOrder, 0);
    EXPECT_FALSE(InfoDlg::st().isShow);
    EXPECT_EQ(notices(),
              r.notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{r.notice});
    ASSERT_EQ(scr().flyTextAge[0] == 0, r.coins != 0);
    if (r.coins) {
      EXPECT_EQ(scr().flyText[0], "+250");
      // The text starts 10 above the top of the character, which is cy - ch.
      EXPECT_EQ(scr().flyTextY[0], me().cy - me().ch - 10);
    }
  }
}

TEST_F(TradeExchangeTest, EventsMarkTheBotThatIsTheCurrentTask) {
  struct Row {
    int event;
    int before;
    int after;
    bool timed;
  };
  // A cancel leaves a bot alone when it is in no trade (0) or its trade is already done (58), but
  // marks one in the middle of a trade (45). Completion sets the state without touching the time.
  const Row rows[] = {{37, 0, 37, true},  {45, 37, 45, true},  {46, 45, 46, true},
                      {57, 0, 0, false},  {57, 58, 58, false}, {57, 45, 57, true},
                      {58, 46, 58, false}};
  // dispatch returns the message, so its result is cast to void to give every return of this
  // lambda the same type.
  auto send = [&](int event) {
    if (event == 37) return void(dispatch(37, kit::tradeOpen("Bình")));
    if (event == 45) return void(dispatch(45, kit::partnerOffer(0, {})));
    if (event == 58) return void(dispatch(58, kit::tradeEnd(0)));
    dispatch(event);
  };
  for (const Row& r : rows) {
    // Event and earlier state are packed into one number for the trace: 45 after 37 reads 4537.
    SCOPED_TRACE(r.event * 100 + r.before);
    for (int bot = 0; bot < 3; ++bot) {
      SCOPED_TRACE(bot);
      // The three bots keep their state and time in different members, so these functions give the
      // checks below one way to reach them.
      std::function<void(int)> setState;
      std::function<int()> state;
      std::function<int64_t()> time;
      TradeMarks* marks = nullptr;
      if (bot == 0) {
        current<Auto_SellPro>();
        Auto_SellPro& shop = Auto_SellPro::gI();
        shop.eventTime = 1;
        setState = [&shop](int v) { shop.tradeState = v; };
        state = [&shop] { return shop.tradeState; };
        time = [&shop] { return shop.eventTime; };
      } else if (bot == 2) {
        current<Auto_GiaoDo>();
        Auto_GiaoDo& delivery = Auto_GiaoDo::gI();
        delivery.stepTime = 1;
        setState = [&delivery](int v) { delivery.tradeStep = v; };
        state = [&delivery] { return delivery.tradeStep; };
        time = [&delivery] { return delivery.stepTime; };
      } else {
        current<Auto_NTGT>(), marks = &Auto_NTGT::gI().trade;
        marks->time = 1;
        setState = [marks](int v) { marks->state = v; };
        state = [marks] { return marks->state.load(); };
        time = [marks] { return marks->time.load(); };
      }
      setState(r.before);
      // The bot's time was set to 1, so 900'000 afterwards proves that this event wrote it.
      clock->set(900'000);
      send(r.event);
      // The delivery bot takes no mark from 46: its step stays at 45 and its time at 1.
      const bool delivery46 = bot == 2 && r.event == 46;
      EXPECT_EQ(state(), delivery46 ? r.before : r.after);
      EXPECT_EQ(time(), r.timed && !delivery46 ? 900'000 : 1);
    }
  }
}

TEST_F(TradeExchangeTest, WithoutATradingBotNoBotIsMade) {
  Code::st().auto_ = std::make_shared<Auto_NhanDo>();
  for (int event : {37, 46, 57}) dispatch(event, event == 37 ? kit::tradeOpen("Bình") : Buf{});
  dispatch(45, kit::partnerOffer(0, {}));
  dispatch(58, kit::tradeEnd(0));
  // The instances are looked at through st() rather than gI(), so the check does not itself ask
  // for a bot.
  EXPECT_FALSE(Auto_SellPro::st().instance);
  EXPECT_FALSE(Auto_NTGT::st().instance);
  EXPECT_FALSE(Auto_GiaoDo::st().instance);
}

// The worker reads the marks under the slot lock while the reader writes them; a bot that
// sees an event sees its time.
TEST_F(TradeExchangeTest, TheWorkerReadsTheMarksWhileTheReaderWritesThem) {
  current<Auto_NTGT>();
  auto& marks = Auto_NTGT::gI().trade;
  // The slot is taken here and handed to the worker, which must lock the same slot that this
  // thread dispatches in.
  Slot& slot = Slot::current();
  std::atomic<bool> stop{false};
  std::atomic<int> wrongTime{0}, seen{0};
  std::thread worker;
  {
    // This thread holds the slot while it dispatches; giving it up here lets the new worker get
    // in.
    SlotUnlock unlock;
    worker = std::thread([&] {
      while (!stop) {
        SlotScope scope(slot, std::chrono::milliseconds(kSlotLockTimeoutMs));
        // The state is read before the time. In the other order, an old time of 37'000 could be
        // paired with a 45 written in between.
        const int state = marks.readState();
        const int64_t time = marks.time.load(std::memory_order_relaxed);
        if (state == 45 && time != 45'000) ++wrongTime;
        if (state != 0) ++seen;
        // Changing 45 to -45 means each offer is judged once; the next 37 overwrites it. As -45 is
        // not 0, it still counts as seen.
        if (state == 45) marks.state = -45;  // the bot's own step
      }
    });
  }
  for (int i = 0; i < 200; ++i) {
    // Each event gets its own time, 37'000 or 45'000, so a state paired with the wrong time is
    // noticed.
    clock->set(37'000);
    dispatch(37, kit::tradeOpen("Bình"));
    clock->set(45'000);
    dispatch(45, kit::partnerOffer(0, {}));
    // Without this pause in each round the worker would have to wait for the slot through all 200
    // rounds.
    SlotUnlock unlock;
    std::this_thread::yield();
  }
  {
    // The slot must stay free through the join, since the worker may still be waiting for it
    // before it can see stop. Waiting for seen first makes sure that the worker has read at least
    // one mark.
    SlotUnlock unlock;
    eventually([&] { return seen.load() > 0; });
    stop = true;
    worker.join();
  }
  EXPECT_EQ(wrongTime.load(), 0);
  EXPECT_GT(seen.load(), 0);
}

}  // namespace
}  // namespace qel::test
