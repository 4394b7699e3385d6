// The own character's automatic HP potion, food, buffs, MP potion and revival, stepped frame by
// frame on the manual clock, with the requests checked in the send queue.
#include <gtest/gtest.h>

#include <sstream>

#include "autoplay/Auto_AS_10.h"
#include "render/mFont.h"
#include "ui/InfoMe.h"
#include "ui/mResources.h"
#include "world/CombatTestSupport.h"
#include "world/Effect.h"

namespace qel {
namespace {

// Switches on one automatic hook at a time, runs the own character's autoUse for single frames,
// and compares the queued requests with exact text. The shared state is the singletons Char, Code,
// TileMap, Effect and InfoMe, plus a manual clock that moves only when a test advances it. A frame
// sets the tick, runs the hooks and takes the requests sent since the last look, so an unread
// request would show up in the next frame's result. Many tests first rule out the time pacing by
// advancing the clock, so that an empty frame can be put down to the condition under test.
class AutoUseTest : public test::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    auto& cs = Char::st();
    // With the five switches off, a request in a test comes from the hook that test turns on.
    cs.isAHP = cs.isAFood = cs.isABuff = cs.isAMP = cs.isAResuscitate = false;
    // Six empty slots, 0 to 5. The slot index matters because it is what the use request carries:
    // "11: 3" uses slot 3.
    me().arrItemBag.assign(6, nullptr);
    me().clevel = 20;
  }
  // An item of a template of its own in bag slot i.
  void bagItem(size_t i, int id, int type, int level) {
    put(me().arrItemBag, i, item(tmpl(id, type, level)));
  }
  // An effect of the own character with a template of that type and icon.
  void effect(int type, int iconId = 0) {
    auto& table = Effect::st().effTemplates;
    auto t = std::make_shared<EffectTemplate>();
    // The id is the table size before the push, so it equals the index of the new template and the
    // effect built from it below finds this one.
    t->id = static_cast<int8_t>(table.size());
    t->type = static_cast<int8_t>(type);
    t->iconId = iconId;
    table.push_back(t);
    me().vEff.addElement(std::make_shared<Effect>(t->id, 0, 60'000, 0));
  }
  // One frame of the hooks at the tick.
  std::vector<std::string> frame(int tick = 1) {
    // Food runs on ticks divisible by 10 and the MP potion on ticks divisible by 4. The default
    // tick 1 is neither, which keeps both out of a plain frame().
    GameCanvas::st().gameTick = tick;
    me().autoUse();
    return sent();
  }
  // The character ids of the revive requests among the requests of a frame.
  static std::vector<int> revived(const std::vector<std::string>& out) {
    // The numbers after the head are the id's bytes, high byte first, folded in base 256: "0 0 1
    // 44" gives 1 * 256 + 44 = 300. Requests with another head are skipped, so a revival may come
    // with other traffic.
    std::vector<int> ids;
    const std::string head = "-30: 177 ";
    for (const auto& m : out) {
      if (!m.starts_with(head)) continue;
      std::istringstream in(m.substr(head.size()));
      int b = 0, id = 0;
      while (in >> b) id = id * 256 + b;
      ids.push_back(id);
    }
    return ids;
  }
  // Copies the texts and leaves the strip as it is, so a second call returns the same notices
  // until a test empties it.
  static std::vector<std::string> notices() {
    std::vector<std::string> out;
    for (const auto& i : InfoMe::st().infoWaitToShow.snapshot()) out.push_back(i->s);
    return out;
  }
};

// --- HP potion ---

TEST_F(AutoUseTest, TheHpPotionBelowTheThresholdAndNotAgainWithin5000Ms) {
  auto& cs = Char::st();
  cs.isAHP = true;
  cs.aHpValue = 50;
  bagItem(3, 40, 16, 10);
  // The pause must be exceeded, not just reached: 5'001 ms opens the first use, while further down
  // exactly 5'000 ms after a use still blocks and one more millisecond frees it.
  clock->advance(5'001);
  // The threshold is strict as well: 500 hit points send nothing and 499 do.
  me().cHP = 500;
  EXPECT_TRUE(frame().empty());
  me().cHP = 499;
  EXPECT_EQ(frame(), (std::vector<std::string>{"11: 3"}));
  EXPECT_EQ(me().lastUseHP, clock->nowMs());
  clock->advance(5'000);
  EXPECT_TRUE(frame().empty());
  clock->advance(1);
  EXPECT_EQ(frame(), (std::vector<std::string>{"11: 3"}));
}

TEST_F(AutoUseTest, TheHpPotionGates) {
  struct Case {
    const char* what;
    int hp, status;
    bool task;
    bool used;
  };
  const Case cases[] = {
      {"low", 10, 1, false, true},         {"no hit points", 0, 1, false, false},
      {"dying", 10, 5, false, false},      {"dead", 10, 14, false, false},
      {"a task runs", 10, 1, true, false},
  };
  Char::st().isAHP = true;
  bagItem(0, 40, 16, 10);
  for (const auto& c : cases) {
    // More than the 5'000 ms pause, so the potion used in the first case cannot be what keeps the
    // later ones quiet.
    clock->advance(6'000);
    me().cHP = c.hp;
    me().statusMe = c.status;
    Code::st().auto_ = c.task ? std::make_shared<Auto>() : nullptr;
    EXPECT_EQ(frame().size(), c.used ? 1u : 0u) << c.what;
  }
}

TEST_F(AutoUseTest, WithoutEffectsThePotionMustBeOneTheLevelAllows) {
  auto& cs = Char::st();
  cs.isAHP = true;
  cs.aHpValue = 50;
  me().cHP = 100;
  clock->advance(5'001);
  // On this path a search that finds no potion must leave the stamp alone, otherwise a potion
  // picked up right afterwards would have to wait out the pause.
  const int64_t before = me().lastUseHP;
  // A potion whose level equals the threshold, above the own level, is not one.
  bagItem(0, 40, 16, 50);
  // Type 17 is the MP potion and must not be taken for healing, although its level 1 would be
  // allowed.
  bagItem(1, 41, 17, 1);
  EXPECT_TRUE(frame().empty());
  EXPECT_EQ(me().lastUseHP, before);
  // Level 20 equals the own level set in SetUp, so the level limit is inclusive.
  bagItem(4, 42, 16, 20);
  EXPECT_EQ(frame(), (std::vector<std::string>{"11: 4"}));
}

TEST_F(AutoUseTest, WithEffectsTheQuickPotionIsAskedUnlessHealingRuns) {
  Char::st().isAHP = true;
  me().cHP = 100;
  clock->advance(5'001);
  // An effect of type 3 only makes the effect list non-empty, which selects the quick potion path.
  effect(3);
  frame();  // no potion in the bag: the key finds none, the use is stamped all the same
  EXPECT_EQ(me().lastUseHP, clock->nowMs());
  clock->advance(5'001);
  // Type 17 is the running healing effect. The potion in slot 2 and the elapsed pause would
  // otherwise allow a use, so this effect alone holds it back, and the stamp stays too.
  effect(17);
  bagItem(2, 40, 16, 1);
  const int64_t before = me().lastUseHP;
  EXPECT_TRUE(frame().empty());
  EXPECT_EQ(me().lastUseHP, before);
}

TEST_F(AutoUseTest, TheThresholdsAreComputedIn64Bits) {
  auto& cs = Char::st();
  cs.isAHP = cs.isAMP = true;
  cs.aHpValue = cs.aMpValue = 100;
  // 30'000'000 * 100 is 3'000'000'000, above the 32-bit maximum of 2'147'483'647. A wrapped
  // product would be negative, no hit points would lie below it, and neither potion would be asked
  // for.
  me().cMaxHP = me().cMaxMP = 30'000'000;
  me().cHP = me().cMP = 29'999'999;
  bagItem(0, 40, 16, 1);
  bagItem(1, 41, 17, 1);
  clock->advance(5'001);
  // Tick 4 lets the MP hook run in the same frame; the HP request comes first.
  EXPECT_EQ(frame(4), (std::vector<std::string>{"11: 0", "11: 1"}));
}

// --- Food ---

TEST_F(AutoUseTest, FoodOfTheSetLevelEveryTenthFrame) {
  auto& cs = Char::st();
  cs.isAFood = true;
  cs.aFoodValue = 70;
  // The level must match the set 70 exactly, so the 60 in slot 1 is passed over, and of the two
  // that match the lower slot wins. The own level of 20 does not limit food.
  bagItem(1, 50, 18, 60);
  bagItem(2, 51, 18, 70);
  bagItem(3, 52, 18, 70);
  std::vector<int> eaten;
  // The clock stands still through the loop, so the spacing comes from the tick alone.
  for (int tick = 0; tick <= 30; ++tick)
    if (!frame(tick).empty()) eaten.push_back(tick);
  EXPECT_EQ(eaten, (std::vector<int>{0, 10, 20, 30}));
  EXPECT_EQ(frame(40), (std::vector<std::string>{"11: 2"}));
}

// Each obstacle is removed before the next is set, so each empty frame has one cause. The last
// frame, with none left, shows that tick 10 does feed.
TEST_F(AutoUseTest, FoodWaitsWhileEatingWithAWindowOpenOrWhenDown) {
  auto& cs = Char::st();
  cs.isAFood = true;
  cs.aFoodValue = 70;
  bagItem(0, 50, 18, 70);
  screen().isPaintAlert = true;
  EXPECT_TRUE(frame(10).empty());
  screen().isPaintAlert = false;
  me().statusMe = 14;
  EXPECT_TRUE(frame(10).empty());
  me().statusMe = 1;
  me().cHP = 0;
  EXPECT_TRUE(frame(10).empty());
  me().cHP = 10;
  // Type 0 is the effect of food being eaten.
  effect(0);
  EXPECT_TRUE(frame(10).empty());
  me().vEff.removeAllElements();
  EXPECT_EQ(frame(10).size(), 1u);
}

// The food switch stays off here: a plain Auto does not feed, while Auto_AS_10 does so regardless
// of the switch.
TEST_F(AutoUseTest, FoodAlsoRunsForTheQuestTasks) {
  Char::st().aFoodValue = 70;
  bagItem(0, 50, 18, 70);
  Code::st().auto_ = std::make_shared<Auto>();
  EXPECT_TRUE(frame(10).empty());
  Code::st().auto_ = std::make_shared<Auto_AS_10>();
  EXPECT_EQ(frame(10).size(), 1u);
}

// --- Buffs ---

TEST_F(AutoUseTest, TheFirstBuffNotSkippedIsCastOncePerFrame) {
  Char::st().isABuff = true;
  clock->set(100'000);
  // The list is in search order and each skill before castable fails for one reason: 67 is
  // excluded by id, 12 is not of type 2, 13 was used at 95'000 and cools until 105'000, and 14 has
  // icon 33, which the effect added below already shows.
  auto excluded = skill({.templateId = 67, .type = 2});
  auto attack = skill({.templateId = 12, .type = 1});
  auto cooling = skill({.templateId = 13, .type = 2, .coolDown = 10'000});
  cooling->lastTimeUseThisSkill = 95'000;
  auto shown = skill({.templateId = 14, .type = 2, .iconId = 33});
  auto castable = skill({.templateId = 15, .type = 2, .iconId = 34});
  auto second = skill({.templateId = 16, .type = 2, .iconId = 35});
  for (const auto& s : {excluded, attack, cooling, shown, castable, second})
    me().vSkill.addElement(s);
  effect(5, 33);
  me().lastNormalSkill = attack;
  me().cdir = 1;
  // A weapon and drawing entries: the cast starts the skill's animation, stamping its use.
  me().arrItemBody.assign(16, nullptr);
  me().arrItemBody[1] = item(tmpl(90, 1));
  screen().sks.assign(20, paint(1, 1));
  // The normal skill comes back twice: after a skill of another kind, and after a shortcut use.
  const std::vector<std::string> cast{"74: 1", "41: 0 12", "41: 0 12"};
  EXPECT_EQ(frame(), cast);
  EXPECT_EQ(castable->lastTimeUseThisSkill, clock->nowMs());
  EXPECT_EQ(me().lastTimeUseSkill, 100'000);
  // The next buff waits until more than 500 ms have passed.
  clock->advance(500);
  EXPECT_TRUE(frame().empty());
  clock->advance(1);
  // Used at 100'000, castable now cools until 160'000, so the search at 100'501 has to go on to
  // second.
  castable->coolDown = 60'000;
  EXPECT_EQ(frame(), cast);
  EXPECT_EQ(second->lastTimeUseThisSkill, clock->nowMs());
}

TEST_F(AutoUseTest, BuffsWaitForTravelAndTasksAndTheLiving) {
  Char::st().isABuff = true;
  me().vSkill.addElement(skill({.templateId = 15, .type = 2}));
  struct Case {
    const char* what;
    bool travel, task;
    int status, hp;
    bool cast;
  };
  const Case cases[] = {
      {"travel", true, false, 1, 10, false},        {"task", false, true, 1, 10, false},
      {"dead", false, false, 14, 10, false},        {"dying", false, false, 5, 10, false},
      {"no hit points", false, false, 1, 0, false}, {"free", false, false, 1, 10, true},
  };
  for (const auto& c : cases) {
    clock->advance(1'000);
    TileMap::st().isGoMap = c.travel;
    Code::st().auto_ = c.task ? std::make_shared<Auto>() : nullptr;
    me().statusMe = c.status;
    me().cHP = c.hp;
    // Cleared in each case, so that a skill found here after the frame was chosen in that frame.
    me().myskill.reset();
    frame();
    EXPECT_EQ(me().myskill != nullptr, c.cast) << c.what;
  }
}

// --- MP potion ---

TEST_F(AutoUseTest, TheMpPotionEveryFourthFrameBelowTheThreshold) {
  auto& cs = Char::st();
  cs.isAMP = true;
  cs.aMpValue = 50;
  bagItem(5, 41, 17, 1);
  me().cMP = 500;
  // Tick 4 is a potion frame, so only the threshold can hold the use back at exactly 500.
  EXPECT_TRUE(frame(4).empty());
  me().cMP = 499;
  std::vector<int> used;
  for (int tick = 1; tick <= 12; ++tick) {
    clock->advance(200);  // a frame of 200 ms: four frames outlast the potion's pacing
    if (!frame(tick).empty()) used.push_back(tick);
  }
  EXPECT_EQ(used, (std::vector<int>{4, 8, 12}));
  me().statusMe = 5;
  EXPECT_TRUE(frame(16).empty());
  me().statusMe = 1;
  Code::st().auto_ = std::make_shared<Auto>();
  EXPECT_TRUE(frame(16).empty());
}

// --- Revival ---

class ReviveTest : public AutoUseTest {
 protected:
  // Builds the case that succeeds: class 6, a chosen id matching the dead target, and a type 4
  // skill whose dx and dy are the reach. The type 1 skill placed ahead of it makes the hook search
  // by type instead of taking the first entry.
  void SetUp() override {
    AutoUseTest::SetUp();
    auto& cs = Char::st();
    cs.isAResuscitate = true;
    cs.aCID = 100;
    ownClass(6);
    revive = skill({.templateId = 30, .type = 4, .dx = 50, .dy = 30});
    me().vSkill.addElement(skill({.templateId = 29, .type = 1}));
    me().vSkill.addElement(revive);
    target = other(530, 300, 100);
    target->cHP = 0;
    target->statusMe = 14;
  }
  std::shared_ptr<Skill> revive;
  std::shared_ptr<Char> target;
};

TEST_F(ReviveTest, ADeadTargetInReachIsRevived) {
  EXPECT_EQ(revived(frame()), (std::vector<int>{100}));
  EXPECT_EQ(me().myskill, revive);
  EXPECT_TRUE(notices().empty());
}

TEST_F(ReviveTest, TheReachIsStrictAndTakesTheOverrides) {
  struct Case {
    int dx, dy;
    bool fakeW, fakeH;
    bool inReach;
  };
  // The skill reaches 50 by 30, and a distance equal to the limit is already out. Each override
  // lifts its own axis to 100, so 99 passes and 100 fails. Negative offsets count by their size.
  const Case cases[] = {
      {49, 29, false, false, true}, {50, 0, false, false, false}, {-49, -29, false, false, true},
      {0, 30, false, false, false}, {99, 0, true, false, true},   {100, 0, true, false, false},
      {0, 99, false, true, true},   {0, 100, false, true, false},
  };
  for (const auto& c : cases) {
    auto& code = Code::st();
    code.isAFakeWidth = c.fakeW;
    code.isAFakeHeight = c.fakeH;
    target->cx = me().cx + c.dx;
    target->cy = me().cy + c.dy;
    Char::st().reviveFarNoticed = false;
    clock->advance(1'000);  // past the revive request's pacing
    EXPECT_EQ(revived(frame()).size(), c.inReach ? 1u : 0u) << c.dx << "," << c.dy;
  }
}

TEST_F(ReviveTest, OutOfReachTheNoticeIsPostedOncePerDeparture) {
  // The notices posted so far; each is read (the strip emptied) so a repeat is not dropped.
  int posted = 0;
  auto read = [&posted] {
    posted += static_cast<int>(notices().size());
    // Emptying the strip also keeps the running total from counting a notice twice.
    InfoMe::st() = InfoMeState{};
    return posted;
  };
  target->cx = 700;
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(notices(), (std::vector<std::string>{mResources::t().healTooFarNotice}));
  EXPECT_EQ(InfoMe::st().infoWaitToShow.elementAt(0)->speed, 20);
  EXPECT_EQ(InfoMe::st().infoWaitToShow.elementAt(0)->f, &mFont::tahoma_7_yellow());
  read();
  // Back in reach (revived), then out of reach and down again: a new notice.
  target->cx = 520;
  EXPECT_EQ(revived(frame()).size(), 1u);
  target->cx = 700;
  frame();
  frame();
  EXPECT_EQ(read(), 2);
  // Revived by someone else while away, then down again.
  target->cHP = 50;
  target->statusMe = 1;
  frame();
  // The status stays 1, so zero hit points alone count as down.
  target->cHP = 0;
  frame();
  EXPECT_EQ(read(), 3);
  // Another chosen character.
  other(800, 300, 101)->cHP = 0;
  Char::st().aCID = 101;
  frame();
  frame();
  EXPECT_EQ(read(), 4);
}

TEST_F(ReviveTest, ALivingTargetIsHealedOncePerRequest) {
  target->cHP = 80;
  target->statusMe = 1;
  EXPECT_TRUE(revived(frame()).empty());
  auto& cs = Char::st();
  cs.isAFocusDie = true;
  // The ids of two frames are gathered together: one request in total is expected, and the flag
  // must be used up by it.
  std::vector<int> ids = revived(frame());
  for (int id : revived(frame())) ids.push_back(id);
  EXPECT_EQ(ids, (std::vector<int>{100}));
  EXPECT_FALSE(cs.isAFocusDie);
}

TEST_F(ReviveTest, OnlyTheRevivingClassWithATargetAndASkill) {
  struct Case {
    const char* what;
    int classId;  // -1: no class record
    int aCID;
    bool skill, ownDead, targetHere;
  };
  // Each row departs from the working setup in a single field, so a failure names the condition
  // that was lost.
  const Case cases[] = {
      {"class 5", 5, 100, true, false, true},
      {"no class record", -1, 100, true, false, true},
      {"no chosen id", 6, 0, true, false, true},
      {"no revival skill", 6, 100, false, false, true},
      {"own character dead", 6, 100, true, true, true},
      {"target not on the map", 6, 100, true, false, false},
  };
  for (const auto& c : cases) {
    if (c.classId < 0)
      me().nClass.reset();
    else
      ownClass(c.classId);
    Char::st().aCID = c.aCID;
    me().vSkill.removeAllElements();
    if (c.skill) me().vSkill.addElement(revive);
    me().statusMe = c.ownDead ? 14 : 1;
    // With id 7 the character stays on the map but no longer answers to the chosen id 100.
    target->charID = c.targetHere ? 100 : 7;
    target->cx = 700;  // out of reach: a notice would show that the hook ran
    EXPECT_TRUE(revived(frame()).empty()) << c.what;
    EXPECT_TRUE(notices().empty()) << c.what;
  }
}

}  // namespace
}  // namespace qel
