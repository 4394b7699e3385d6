// Item use and point spending: the bellicosity item, the potions with their thresholds and
// paces, skill and potential points with their bubbles and requests, the item details of the
// own-info window and the auto-use list.
#include <gtest/gtest.h>

#include "autoplay/LockGame.h"
#include "autoplay/UpkeepFixture.h"
#include "autoplay/tasks/Auto_AS_20.h"
#include "world/Effect.h"
#include "world/NClass.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"

namespace qel::test {
namespace {

// The builders of expected requests differ in field widths: a bag place is one byte, a skill
// request has a 16-bit id and a one-byte count, and a potential request has a one-byte stat and a
// 16-bit count.
Sent use(int slot) {
  return {11, peer::PeerWriter().u8(slot).take()};
}
Sent upSkill(int id, int n) {
  return {-30, peer::PeerWriter().i8(-108).i16(id).u8(n).take()};
}
Sent upPotential(int stat, int n) {
  return {-30, peer::PeerWriter().i8(-109).u8(stat).i16(n).take()};
}

// Gives each test a living character of level 30 with full health and mana and all switches off.
// Tests then lower a value or turn on a switch and call one upkeep step directly, without a
// worker.
class UseTest : public UpkeepTest {
 protected:
  void SetUp() override {
    UpkeepTest::SetUp();
    reset();
  }
  void reset() {
    me().arrItemBag.assign(20, nullptr);
    me().vEff.removeAllElements();
    me().statusMe = 1;
    me().clevel = 30;
    me().cHP = me().cMaxHP = 100;
    me().cMP = me().cMaxMP = 100;
    // The last-use times go back to 0 so that the pace of an earlier row cannot hold back the next
    // one.
    me().lastUseHP = 0;
    me().sPoint = me().pPoint = 0;
    me().nClass = std::make_shared<NClass>();
    CharState& s = Char::st();
    s.isAHP = s.isAMP = s.isACongKN = s.isACongTN = false;
    s.aHpValue = s.aMpValue = 50;
    code().lastMpPotionTime = 0;
    code().cPK = 0;
    // No skill counts as just raised, otherwise a row asking for the same skill and points as the
    // one before would be held back for three seconds.
    code().lastUpSkillId = -1;
    hub().lastUseHlctTime = 0;
    task();
    // Cleared last, so that nothing queued during the set-up is counted as sent by the step under
    // test.
    SendQueue::gI().clear();
  }
  // An effect of template 21 with that many whole seconds left.
  void effect21(int secondsLeft) {
    const int nowSec = static_cast<int>(clock->nowMs() / 1000);
    // The effect began 10 seconds ago and its length is in milliseconds: with 2 seconds left it is
    // 12,000 ms long, of which 10,000 have passed.
    me().vEff.addElement(std::make_shared<Effect>(21, nowSec - 10, (10 + secondsLeft) * 1000, 0));
  }
};

TEST_F(UseTest, PotionsFollowTheThresholdsTheStateAndEffect21) {
  // The potion of level 40 is above the character's level 30 and lies at place 2, before the
  // usable one at place 4. A request for place 4 therefore shows that the level is checked and not
  // just the type.
  auto hp = tmpl(300, 16, 1), mp = tmpl(301, 17, 1), mpHigh = tmpl(302, 17, 40);
  struct Row {
    const char* name;
    std::function<void()> arrange;
    std::vector<Sent> want;
    bool mpTimerSet;
  };
  // The maximum is a parameter because of the 64-bit rows: 999,999,999 of 2,000,000,000 is just
  // under half, and that value times 100 no longer fits in 32 bits.
  auto mana = [&](int cMP, int cMaxMP) {
    return [&, cMP, cMaxMP] {
      Char::st().isAMP = true;
      bagItem(2, mpHigh);
      bagItem(4, mp);
      me().cMP = cMP;
      me().cMaxMP = cMaxMP;
    };
  };
  auto health = [&](int cHP, int cMaxHP, int effectLeft) {
    return [&, cHP, cMaxHP, effectLeft] {
      Char::st().isAHP = true;
      bagItem(6, hp);
      me().cHP = cHP;
      me().cMaxHP = cMaxHP;
      // A negative number means no effect at all, which differs from an effect with 0 seconds
      // left.
      if (effectLeft >= 0) effect21(effectLeft);
    };
  };
  // The threshold is strict: 49 of 100 uses a potion, 50 of 100 does not. Effect 21 holds back the
  // health potion with 2 seconds left but no longer with 1.
  const std::vector<Row> rows = {
      {"mana 49 of 100", mana(49, 100), {use(4)}, true},
      {"mana 50 of 100", mana(50, 100), {}, false},
      {"mana low, no potion of the level",
       [&] {
         mana(10, 100)();
         // The mana timer is set even though no potion could be used, so it marks the attempt and
         // not the use.
         me().arrItemBag[4] = nullptr;
       },
       {},
       true},
      {"mana switch off",
       [&] {
         mana(10, 100)();
         Char::st().isAMP = false;
       },
       {},
       false},
      {"mana in 64 bits", mana(999'999'999, 2'000'000'000), {use(4)}, true},
      {"health 49 of 100", health(49, 100, -1), {use(6)}, false},
      {"health 50 of 100", health(50, 100, -1), {}, false},
      {"health in 64 bits", health(999'999'999, 2'000'000'000, -1), {use(6)}, false},
      {"effect 21 with 2 s left", health(10, 100, 2), {}, false},
      {"effect 21 with 1 s left", health(10, 100, 1), {use(6)}, false},
      {"dead",
       [&] {
         health(10, 100, -1)();
         me().statusMe = 14;
       },
       {},
       false},
      {"dying",
       [&] {
         health(10, 100, -1)();
         me().statusMe = 5;
       },
       {},
       false},
      {"no health",
       [&] {
         mana(10, 100)();
         // Low mana would call for a potion, but a character with no health uses none, and the
         // timer stays unset.
         me().cHP = 0;
       },
       {},
       false},
      {"mana then health",
       [&] {
         mana(10, 100)();
         health(10, 100, -1)();
       },
       {use(4), use(6)},
       true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    reset();
    r.arrange();
    hub().potions();
    EXPECT_EQ(sent(), r.want);
    EXPECT_EQ(code().lastMpPotionTime != 0, r.mpTimerSet);
  }
}

// The three items share one clock but have separate paces. A mana potion needs more than 500 ms
// since the last, a health potion more than 2,000 ms, and the bellicosity item at least 1,200 ms.
TEST_F(UseTest, PotionsAndTheBellicosityItemKeepTheirPaces) {
  bagItem(4, tmpl(301, 17, 1));
  bagItem(6, tmpl(300, 16, 1));
  bagItem(8, tmpl(257, 20));
  Char::st().isAMP = Char::st().isAHP = true;
  me().cMP = me().cHP = 10;
  // Two fields whose names differ only in case: this one is the threshold, while the character's
  // own is the current value. Equal values already lead to use.
  code().cPK = 3;
  me().cPk = 3;
  struct Step {
    int64_t after;
    std::vector<Sent> want;
  };
  // The times are steps from the row before, with the running total beside them. Mana goes at 0,
  // 501, 1,002 and 1,503 ms; at 2,001 ms only 498 ms have passed since the last one, so health
  // goes alone.
  const std::vector<Step> steps = {
      {0, {use(8), use(4), use(6)}},
      {500, {}},
      {1, {use(4)}},    // mana at 501 ms
      {501, {use(4)}},  // 1,002 ms
      {197, {}},        // 1,199 ms
      {1, {use(8)}},    // 1,200 ms
      {303, {use(4)}},  // 1,503 ms
      {497, {}},        // 2,000 ms
      {1, {use(6)}},    // health at 2,001 ms
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.after);
    clock->advance(s.after);
    SendQueue::gI().clear();
    // Called before the potions, which is why place 8 comes first in the opening row.
    hub().bellicosityItem();
    hub().potions();
    EXPECT_EQ(sent(), s.want);
  }
  // Bellicosity below the threshold, or no threshold, uses nothing.
  clock->advance(5000);
  // The pairs are threshold, then current value. With -1 and 0 the value is above the threshold,
  // yet nothing is used, so a negative threshold counts as none.
  for (auto [cPK, cPk] : std::vector<std::pair<int, int>>{{0, 3}, {4, 3}, {-1, 0}}) {
    code().cPK = cPK;
    me().cPk = static_cast<int8_t>(cPk);
    SendQueue::gI().clear();
    hub().bellicosityItem();
    EXPECT_TRUE(sent().empty()) << cPK;
  }
}

// Adds an attack skill whose template lists the level needed for each point. The record at index n
// belongs to point n, so a skill at point 3 looks at record 4 next.
class PointsTest : public UseTest {
 protected:
  // An attack skill at point `at` of a template with one record per required level.
  void attackSkill(int at, int maxPoint, std::vector<int> recordLevels) {
    // The fixture holds the template because a skill does not keep its own template alive; as a
    // local it would be gone when this method returns.
    tmpl_ = std::make_shared<SkillTemplate>();
    tmpl_->id = 7;
    tmpl_->name = "Hỏa";
    tmpl_->maxPoint = maxPoint;
    for (int level : recordLevels) {
      auto s = std::make_shared<Skill>();
      s->level = level;
      s->template_ = tmpl_;
      tmpl_->skills.push_back(s);
    }
    auto skill = std::make_shared<Skill>();
    skill->template_ = tmpl_;
    skill->point = at;
    Auto::st().skill = skill;
  }
  std::shared_ptr<SkillTemplate> tmpl_;
};

TEST_F(PointsTest, SkillPointsCountTheRecordsWithinTheLevel) {
  struct Row {
    const char* name;
    int at, points, level;
    std::vector<int> records;
    bool congKN;
    bool questChain;
    std::vector<Sent> want;
  };
  // From point 3 the next records need levels 10 and 20. Level 29 allows both points, level 19
  // only the first.
  const std::vector<int> six = {1, 1, 1, 1, 10, 20};
  // Counting stops at the first record out of reach: with 30 and then 10 at level 29 nothing is
  // raised, although the later record would fit. It also stops at the maximum of 5, at the end of
  // the records and when the points run out.
  const std::vector<Row> rows = {
      {"record 4 needs level 30", 3, 5, 29, {1, 1, 1, 1, 30, 10}, true, false, {}},
      {"one point", 3, 1, 29, six, true, false, {upSkill(7, 1)}},
      {"two points", 3, 5, 29, six, true, false, {upSkill(7, 2)}},
      {"stops at the level", 3, 5, 19, six, true, false, {upSkill(7, 1)}},
      {"at the maximum", 5, 5, 29, six, true, false, {}},
      {"records shorter than the maximum",
       3,
       5,
       29,
       {1, 1, 1, 1, 10},
       true,
       false,
       {upSkill(7, 1)}},
      {"switch off", 3, 5, 29, six, false, false, {}},
      {"quest chain with the switch off", 3, 5, 29, six, false, true, {upSkill(7, 2)}},
      {"no points", 3, 0, 29, six, true, false, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    reset();
    // Made first: a quest task takes the own skill as its attack skill when it is made.
    if (r.questChain) code().auto_ = std::make_shared<Auto_AS_20>();
    attackSkill(r.at, 5, r.records);
    me().sPoint = r.points;
    me().clevel = r.level;
    Char::st().isACongKN = r.congKN;
    hub().points();
    EXPECT_EQ(sent(), r.want);
  }
  reset();
  // With points to spend and the switch on, only the attack skill is missing, and the step must
  // cope with a null one.
  Auto::st().skill.reset();
  me().sPoint = 3;
  Char::st().isACongKN = true;
  hub().points();
  EXPECT_TRUE(sent().empty());
}

TEST_F(PointsTest, TheSameSkillRequestWaitsThreeSecondsUnlessThePointsChanged) {
  attackSkill(3, 5, {1, 1, 1, 1, 10, 20});
  me().sPoint = 2;
  Char::st().isACongKN = true;
  hub().points();
  EXPECT_EQ(sent(), std::vector<Sent>{upSkill(7, 2)});
  EXPECT_EQ(test::ownBubble(), "Cộng skill Hỏa 2 điểm");
  // Moves the clock, empties the queue and runs the step again, so it returns only what this run
  // sent.
  auto again = [this](int64_t after) {
    clock->advance(after);
    SendQueue::gI().clear();
    hub().points();
    return sent();
  };
  EXPECT_TRUE(again(10).empty());
  EXPECT_TRUE(again(2989).empty());  // 2,999 ms
  // Exactly 3,000 ms after the first request the same one goes out again; at 2,999 ms it did not.
  EXPECT_EQ(again(1), std::vector<Sent>{upSkill(7, 2)});
  me().sPoint = 1;  // the server took one
  // Only 10 ms later, but the points differ from the last request, so the three seconds do not
  // apply.
  EXPECT_EQ(again(10), std::vector<Sent>{upSkill(7, 1)});
}

// Spending potential points ends in a wait on a gate, so these tests run it in the real worker and
// not on the test's own thread.
class PotentialTest : public PointsTest {
 protected:
  void SetUp() override {
    PointsTest::SetUp();
    Char::st().isACongTN = true;
    startWorker();
  }
  // Wakes the worker into its pass and waits until it waits on the potential gate.
  bool intoTheGate() {
    // Ends the worker's sleep. The slot lock must then be given up, or the worker could not run
    // its pass; the condition takes it again for each look at the gate.
    clock->advance(code().lastSleepMs);
    SlotUnlock unlock;
    return eventually(
        [&] { return locked(slot, [] { return LockGame::isWaiting(Gate::potential); }); });
  }
};

TEST_F(PotentialTest, PointsGoToTheClassStatThenTheWaitEndsOnTheAnswerOrAfterThreeSeconds) {
  struct Row {
    const char* name;
    int points, cls;
    std::vector<Sent> want;
    const char* bubble;
  };
  // From 100 points on, 40 go to stat 2 and 60 to the class's stat, and of 150 the other 50 are
  // left for later. Below 100 all go to the class's stat. Stat 2 is sent first, while the bubble
  // names the class's stat first.
  const std::vector<Row> rows = {
      {"150 points, class 4",
       150,
       4,
       {upPotential(2, 40), upPotential(3, 60)},
       "Cộng tiềm năng Chakra 60 điểm, Thể lực 40 điểm"},
      {"100 points, class 1",
       100,
       1,
       {upPotential(2, 40), upPotential(0, 60)},
       "Cộng tiềm năng Sức mạnh 60 điểm, Thể lực 40 điểm"},
      {"99 points, class 1", 99, 1, {upPotential(0, 99)}, "Cộng tiềm năng Sức mạnh 99 điểm"},
      {"5 points, class 6", 5, 6, {upPotential(3, 5)}, "Cộng tiềm năng Chakra 5 điểm"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    SendQueue::gI().clear();
    me().pPoint = r.points;
    me().nClass->classId = r.cls;
    ASSERT_TRUE(intoTheGate());
    EXPECT_EQ(sent(), r.want);
    EXPECT_EQ(test::ownBubble(), r.bubble);
    // The server's answer ends the wait at once.
    me().pPoint = 0;
    {
      LogCapture quiet;  // the answer's fields are left out
      dispatch(-30, family(-109));
    }
    // The clock has not moved since the wait began, so reaching the sleep shows that the answer
    // ended it and not the time-out.
    ASSERT_TRUE(awaitWorkerAsleep(slot));
  }
  // Unanswered: the pass goes on after 3,000 ms.
  me().pPoint = 7;
  ASSERT_TRUE(intoTheGate());
  clock->advance(2999);
  {
    SlotUnlock unlock;
    // At 2,999 ms the gate still holds; the one millisecond added below ends it.
    EXPECT_TRUE(locked(slot, [] { return LockGame::isWaiting(Gate::potential); }));
  }
  me().pPoint = 0;
  clock->advance(1);
  ASSERT_TRUE(awaitWorkerAsleep(slot));
}

TEST_F(UseTest, TheOwnInfoWindowAsksForMissingDetailsEveryTwoSeconds) {
  auto& s = scr();
  s.isPaintInfoMe = true;
  me().arrItemBody.assign(16, nullptr);
  me().arrItemMounts.assign(5, nullptr);
  auto worn = [](int place, bool known) {
    auto item = std::make_shared<Item>();
    item->template_ = tmpl(400 + place, 1);
    item->typeUI = 5;
    item->indexUI = place;
    // Options present mean the details are known. Place 3 is therefore not asked for, while 1 and
    // 15 are.
    if (known) item->options = std::make_shared<ItemOptions>();
    return item;
  };
  me().arrItemBody[1] = worn(1, false);
  me().arrItemBody[3] = worn(3, true);
  me().arrItemBody[15] = worn(15, false);
  auto mount = worn(4, false);
  // A mount has its own typeUI, which the request repeats together with the place, so place 4 on
  // the mounts is asked for as 41 and 4.
  mount->typeUI = 41;
  me().arrItemMounts[4] = mount;
  auto info = [](int typeUI, int index) {
    return Sent{42, peer::PeerWriter().u8(typeUI).u8(index).take()};
  };
  s.indexMenu = 4;
  hub().itemDetails();
  EXPECT_EQ(sent(), (std::vector<Sent>{info(5, 1), info(5, 15)}));
  SendQueue::gI().clear();
  clock->advance(1999);
  hub().itemDetails();
  EXPECT_TRUE(sent().empty());
  clock->advance(1);
  hub().itemDetails();
  EXPECT_EQ(sent(), (std::vector<Sent>{info(5, 1), info(5, 15)}));
  // The mount tab; another tab or the window closed asks nothing.
  SendQueue::gI().clear();
  // The mounts are asked for at once although the body items were asked for at this same clock
  // time, so the two-second pace of one tab does not hold back the other.
  s.indexMenu = 5;
  hub().itemDetails();
  EXPECT_EQ(sent(), (std::vector<Sent>{info(41, 4)}));
  SendQueue::gI().clear();
  // Past the two seconds, so the silence below is due to the tab or the closed window and not to
  // the pace.
  clock->advance(5000);
  s.indexMenu = 3;
  hub().itemDetails();
  s.indexMenu = 4;
  s.isPaintInfoMe = false;
  hub().itemDetails();
  EXPECT_TRUE(sent().empty());
}

TEST_F(UseTest, TheAutoUseListUsesHeldItemsWhoseEffectIsNotRunning) {
  auto pill = tmpl(500, 20), tea = tmpl(501, 20), gone = tmpl(502, 20);
  // The icons link an item to its effect: the running effect has template 21 and not 501, and only
  // the shared icon 78 tells that the tea is already at work.
  pill->iconID = 77;
  tea->iconID = 78;
  bagItem(3, pill);
  bagItem(9, tea);
  for (int id : {500, 502, 9999, 501}) code().vItemUse.addElement(id);
  auto running = std::make_shared<Effect>(21, 0, 1000, 0);
  // A copy is changed, because the template the effect points to is shared and a new icon there
  // would show in other effects of template 21.
  auto tmplRunning = std::make_shared<EffectTemplate>(*running->template_);
  tmplRunning->iconId = 78;
  running->template_ = tmplRunning;
  me().vEff.addElement(running);
  // Exactly 2,000 ms since the last check is not enough; the one millisecond added below lets the
  // list run.
  code().lastItemCheckTime = clock->nowMs() - 2000;
  hub().itemUse();
  EXPECT_TRUE(sent().empty());
  clock->advance(1);
  hub().itemUse();
  // 502 left the bag: removed; 9999 has no template: skipped; 501's effect is running.
  EXPECT_EQ(sent(), std::vector<Sent>{use(3)});
  // Only the item that is known but not held leaves the list. The id without a template and the
  // item whose effect is running stay, in their old order.
  EXPECT_EQ(code().vItemUse.snapshot(), (std::vector<int>{500, 9999, 501}));
  EXPECT_EQ(code().lastItemCheckTime, clock->nowMs());
}

}  // namespace
}  // namespace qel::test
