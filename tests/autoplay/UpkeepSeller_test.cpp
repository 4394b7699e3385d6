// The hub's shared routines (the food count, the attack on the own character, the range draw)
// and the worker's calls to the seller accounts, on the manual clock.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "autoplay/Auto_AS_10.h"
#include "autoplay/Auto_GiaoDo.h"
#include "autoplay/Auto_SellPro.h"
#include "autoplay/UpkeepFixture.h"
#include "autoplay/tasks/Auto_AS_20.h"
#include "autoplay/tasks/Auto_TanSat.h"
#include "autoplay/tasks/Auto_TraNV.h"
#include "autoplay/tasks/Auto_TuDanh.h"
#include "platform/RMS.h"

namespace qel::test {
namespace {

class SharedRoutinesTest : public UpkeepTest {};

// Slots are counted, not quantities: the stack of 5 in slot 0 and the single item in slot 3 give 2
// for level 10. The item of type 3 is not food, so level 30 gives 0.
TEST_F(SharedRoutinesTest, TheFoodCountCountsSlotsOfFoodOfTheLevel) {
  bagItem(0, tmpl(500, 18, 10), 5);
  bagItem(3, tmpl(501, 18, 10));
  bagItem(4, tmpl(502, 18, 20));
  bagItem(7, tmpl(503, 3, 30));
  struct Row {
    int level, want;
  };
  for (const Row r : {Row{10, 2}, {20, 1}, {30, 0}, {0, 0}})
    EXPECT_EQ(Code::countFoodItems(r.level), r.want) << r.level;
  // A bag without any places must give 0 as well, not an access out of range.
  me().arrItemBag.clear();
  EXPECT_EQ(Code::countFoodItems(10), 0);
}

TEST_F(SharedRoutinesTest, TheAttackOnTheOwnCharacterGoesOutOncePer60001Ms) {
  me().charID = 4242;
  clock->set(1'000'000);
  const Sent attack{61, peer::PeerWriter().i32(4242).take()};
  Code::attackSelf();
  Code::attackSelf();
  EXPECT_EQ(sent(), std::vector<Sent>{attack});
  // At exactly 60,000 ms the attack is still held back; one more millisecond lets it go.
  clock->advance(60'000);
  Code::attackSelf();
  EXPECT_EQ(sent().size(), 1u);
  clock->advance(1);
  Code::attackSelf();
  EXPECT_EQ(sent(), (std::vector<Sent>{attack, attack}));
  // A send by the console holds it back the same way.
  clock->advance(70'000);
  // The 70,000 ms that passed would allow an attack, but the shared time now says one went out 10
  // ms ago.
  code().lastAutoSkillTime = clock->nowMs() - 10;
  Code::attackSelf();
  EXPECT_EQ(sent().size(), 2u);
}

TEST_F(SharedRoutinesTest, TheDrawStaysBetweenTheBoundsInEitherOrder) {
  EXPECT_EQ(Code::randomz(7, 7), 7);
  EXPECT_EQ(Code::randomz(INT32_MIN, INT32_MIN), INT32_MIN);
  struct Row {
    int32_t a, b;
  };
  for (const Row r :
       {Row{10, 99}, {99, 10}, {-5, 5}, {INT32_MIN, INT32_MAX}, {INT32_MAX, -1}, {INT32_MIN, 0}}) {
    // The bounds are compared in 64 bits. The span from INT32_MIN to INT32_MAX is 4,294,967,295,
    // which does not fit in 32 signed bits, so a draw computed there could leave the range.
    const int64_t low = std::min(r.a, r.b), high = std::max(r.a, r.b);
    for (int i = 0; i < 200; ++i) {
      const int64_t v = Code::randomz(r.a, r.b);
      ASSERT_TRUE(v >= low && v <= high) << r.a << " " << r.b << " gave " << v;
    }
  }
  std::set<int> seen;
  // Both bounds must be able to come up. There are 301 possible values, so with an even draw
  // 20,000 tries practically cannot miss either one, and the loop stops once both were seen.
  for (int i = 0; i < 20'000 && seen.size() < 2; ++i) {
    const int v = Code::randomz(200, 500);
    if (v == 200 || v == 500) seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{200, 500}));
}

class SellerCallTest : public UpkeepTest {
 protected:
  // Later than zero by more than the 30 minute interval of 1,800,000 ms, so times of 0 count as
  // long past and the first call is due at once.
  static constexpr int64_t kStart = 10'000'000;
  void SetUp() override {
    UpkeepTest::SetUp();
    reset();
  }
  // Three names, a bag with 2 free places, interval 30, the fight-in-place task, no call yet.
  void reset() {
    // The queue is emptied only here, so within a test sent() and called() give everything since
    // the last reset.
    SendQueue::gI().clear();
    clock->set(kStart);
    Code::st().auto_ = std::make_shared<Auto_TuDanh>();
    names({"An", "Binh", "Chi"});
    Auto_SellPro::st().idleMinutes = 30;
    Auto_GiaoDo& bot = Auto_GiaoDo::gI();
    bot.pingCycleTime = bot.lastPingTime = 0;
    bot.pingIndex = 0;
    // -1 means that no cycle is running; the index returns to it when a cycle ends.
    bot.pingFirstIndex = -1;
    fillBag(2);
  }
  static void names(std::vector<std::string> list) {
    auto& v = Auto_GiaoDo::st().sellerAccounts;
    v.removeAllElements();
    for (auto& n : list) v.addElement(n);
  }
  // The names called so far, each call's text checked.
  static std::vector<std::string> called() {
    std::vector<std::string> out;
    // The number in the text has two digits without a leading zero, so 10 to 99.
    const std::regex line("@[1-9][0-9]: em an com chua");
    for (const Sent& s : sent()) {
      EXPECT_EQ(s.command, -22);
      // The payload holds two strings, the name and then the text, and they must be read in that
      // order.
      ByteReader r(reinterpret_cast<const int8_t*>(s.payload.data()), s.payload.size());
      out.push_back(r.readUTF());
      const std::string text = r.readUTF();
      EXPECT_TRUE(std::regex_match(text, line)) << text;
    }
    return out;
  }
  // The step, then the worker's send of the queued private line.
  void call() {
    hub().sellerCall();
    hub().privateChat();
  }
  // Runs the step every second for that long.
  void runFor(int64_t ms) {
    // The clock moves after each step, so the first step runs at the starting time. In whole
    // seconds a limit of 60,001 ms is first met at 61,000 ms.
    for (int64_t t = 0; t < ms; t += 1000) {
      call();
      clock->advance(1000);
    }
  }
};

TEST_F(SellerCallTest, ACycleCallsEachNameOnceAMinuteThenPausesForTheInterval) {
  std::vector<int64_t> at;
  for (int64_t t = 0; t < 5 * 60'000; t += 1000) {
    const size_t before = sent().size();
    call();
    if (sent().size() > before) at.push_back(clock->nowMs());
    clock->advance(1000);
  }
  EXPECT_EQ(called(), (std::vector<std::string>{"An", "Binh", "Chi"}));
  ASSERT_EQ(at.size(), 3u);
  EXPECT_GE(at[1] - at[0], 60'001);
  EXPECT_GE(at[2] - at[1], 60'001);
  // The cycle does not end with the third call but more than a minute later, and the interval is
  // counted from that end.
  const int64_t cycleEnd = Auto_GiaoDo::gI().pingCycleTime;
  EXPECT_GE(cycleEnd - at[2], 60'001);
  EXPECT_EQ(Auto_GiaoDo::gI().pingFirstIndex, -1);
  // The interval from the cycle's end: nothing at 1,800,000 ms, name 0 after it.
  clock->set(cycleEnd + 1'800'000);
  call();
  EXPECT_EQ(sent().size(), 3u);
  clock->advance(1);
  call();
  EXPECT_EQ(called(), (std::vector<std::string>{"An", "Binh", "Chi", "An"}));
}

TEST_F(SellerCallTest, TheCallsHoldBackWhereTheirConditionsFail) {
  struct Row {
    const char* name;
    std::function<void()> arrange;
    std::vector<std::string> want;  // over four minutes
  };
  // Two free places allow the calls and three do not. With interval 0, calls fall near 0, 61 and
  // 122 seconds, the cycle ends near 183, and a fourth call still fits into the 240 seconds.
  const std::vector<Row> rows = {
      {"one name: called once per interval", [] { names({"An"}); }, {"An"}},
      {"3 free places", [] { me().arrItemBag[0] = nullptr; }, {}},
      {"massacre task",
       [] { Code::st().auto_ = std::make_shared<Auto_TanSat>(); },
       {"An", "Binh", "Chi"}},
      {"a subclass of another task", [] { Code::st().auto_ = std::make_shared<Auto_AS_20>(); }, {}},
      {"no task", [] { Code::st().auto_.reset(); }, {}},
      {"empty list", [] { names({}); }, {}},
      {"an empty second name stops the calls",
       [] {
         // An empty name is not skipped: the turn stays with it, and "Chi" is not reached within
         // the four minutes.
         names({"An", "", "Chi"});
       },
       {"An"}},
      {"interval 0: the next cycle at once",
       [] { Auto_SellPro::st().idleMinutes = 0; },
       {"An", "Binh", "Chi", "An"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    reset();
    r.arrange();
    runFor(4 * 60'000);
    EXPECT_EQ(called(), r.want);
  }
}

TEST_F(SellerCallTest, TheListAndTheIntervalComeFromTheirRecords) {
  {
    // Built before any record is saved, so these objects show the defaults. The records are read
    // on construction, which is why a second pair is created after the saving.
    Auto_GiaoDoState none;
    Auto_SellProState defaults;
    EXPECT_TRUE(none.sellerAccounts.isEmpty());
    EXPECT_EQ(defaults.idleMinutes, 30);
  }
  // The text is split at each semicolon, and the empty part between two of them is kept as a name.
  RMS::saveRMSString("vemoSellerLists", std::string("An;;Chi"));
  // The first four bytes are the interval in minutes, highest byte first, so 0, 0, 0, 7 reads as
  // 7.
  RMS::saveRMS("AutoSellSettings", Bytes{0, 0, 0, 7, 0, 0});
  Auto_GiaoDoState list;
  Auto_SellProState settings;
  EXPECT_EQ(list.sellerAccounts.snapshot(), (std::vector<std::string>{"An", "", "Chi"}));
  EXPECT_EQ(settings.idleMinutes, 7);
}

TEST_F(SellerCallTest, AnIntervalOfManyMinutesDoesNotWrap) {
  Auto_SellPro::st().idleMinutes = 40'000;  // 2,400,000,000 ms
  // The time since the cycle's end starts at 2,147,483,647 ms, still short of 2,400,000,000. In 32
  // bits that interval would wrap to -1,894,967,296 and look long over, and a call would go out.
  Auto_GiaoDo::gI().pingCycleTime = kStart - 2'147'483'647;
  runFor(5000);
  EXPECT_EQ(sent().size(), 0u);
}

}  // namespace
}  // namespace qel::test
