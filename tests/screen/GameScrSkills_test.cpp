// The own character's level from its experience, the order of its fight skills, the quest-step
// queries and the skill shortcuts with the records they ask for and store on the server.
#include <gtest/gtest.h>

#include "autoplay/Auto.h"
#include "autoplay/Code.h"
#include "autoplay/tasks/Auto_AS_20.h"
#include "autoplay/tasks/Auto_TuDanh.h"
#include "screen/GameScr.h"
#include "world/CharTestSupport.h"
#include "world/NClass.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"
#include "world/Task.h"

namespace qel {
namespace {

// Calls the static functions of GameScr on a prepared own character and screen, then compares the
// character's fields, the shortcut slots and the queued messages. me() and screen() are the live
// state those functions read and write, so each test first builds the fight list, tables or slots
// it needs. sent() returns the queued messages as text and empties the queue, which is why it also
// stands alone before a step whose output is checked. Slots are compared as template ids, with -1
// for an empty one.
class SkillsTest : public test::CharModelTest {
 protected:
  // A usable skill of that template id (type 1 active, 0 passive), its template kept alive.
  std::shared_ptr<Skill> skill(int id, int type = 1) {
    auto t = std::make_shared<SkillTemplate>();
    t->id = static_cast<int8_t>(id);
    t->type = type;
    // A skill refers to its template weakly, so without this list the template would be gone when
    // idOf() asks for its id.
    templates.push_back(t);
    auto s = std::make_shared<Skill>();
    s->template_ = t;
    return s;
  }
  void fight(std::initializer_list<int> ids) {
    me().vSkillFight.removeAllElements();
    for (int id : ids) me().vSkillFight.addElement(skill(id));
  }
  static int idOf(const std::shared_ptr<Skill>& s) { return s ? s->getTemplate().id : -1; }
  template <size_t N>
  static std::vector<int> ids(const std::array<std::shared_ptr<Skill>, N>& slots) {
    std::vector<int> out;
    for (const auto& s : slots) out.push_back(idOf(s));
    return out;
  }
  std::vector<std::shared_ptr<SkillTemplate>> templates;
};

TEST_F(SkillsTest, ExperienceBecomesLevelAndRest) {
  struct Case {
    int64_t exp;
    int level;
    int64_t rest;
  } cases[] = {{0, 0, 0},   {99, 0, 99},    {100, 1, 0}, {350, 2, 50},
               {700, 3, 0}, {1000, 3, 300}, {-5, 0, -5}};
  // Each entry is the cost of one level, not a running total: 350 pays 100 and 200, giving level 2
  // with 50 left. 700 pays for all three exactly, and 1000 stays at level 3 with 300 over because
  // the table ends.
  screen().exps = {100, 200, 400};
  for (const Case& k : cases) {
    GameScr::setLevel_Exp(k.exp, true);
    EXPECT_EQ(me().clevel, k.level) << k.exp;
    EXPECT_EQ(me().cExpR, k.rest) << k.exp;
  }
  // With the flag false the level is left alone, while the rest is still worked out as 50.
  me().clevel = 42;
  GameScr::setLevel_Exp(350, false);
  EXPECT_EQ(me().clevel, 42);
  EXPECT_EQ(me().cExpR, 50);
  screen().exps.clear();
  GameScr::setLevel_Exp(77, true);
  EXPECT_EQ((std::pair<int, int64_t>{me().clevel, me().cExpR}), (std::pair<int, int64_t>{0, 77}));
}

TEST_F(SkillsTest, FightSkillsSortByTemplateId) {
  struct Case {
    std::vector<int> in, out;
  } cases[] = {{{5, 1, 3}, {1, 3, 5}}, {{2, 2, 1}, {1, 2, 2}}, {{}, {}}, {{4}, {4}}};
  for (const Case& k : cases) {
    me().vSkillFight.removeAllElements();
    for (int id : k.in) me().vSkillFight.addElement(skill(id));
    // Sorts the list in place, ascending. Equal ids both stay, and an empty list stays empty.
    GameScr::sortFightSkills();
    std::vector<int> got;
    for (const auto& s : me().vSkillFight.snapshot()) got.push_back(idOf(s));
    EXPECT_EQ(got, k.out);
  }
}

TEST_F(SkillsTest, QuestQueriesNameTheStepOrTheClassFallback) {
  auto& s = screen();
  // The outer index is the quest id. A row's first number serves before the quest is taken and
  // step n reads number n + 1, so quest 2 gives 5 without a record and reads the -1 at step 1,
  // which leads to the class fallback.
  s.tasks = {test::bytes({1}),
             test::bytes({2}),
             test::bytes({5, 7, -1}),
             {},
             test::bytes({-1}),
             {},
             {},
             {},
             {},
             test::bytes({-1})};
  // The values differ from the table above, so an answer taken from the wrong table shows.
  s.mapTasks = {test::bytes({1}),
                test::bytes({2}),
                test::bytes({50, 70, -1}),
                {},
                test::bytes({-1}),
                {},
                {},
                {},
                {},
                test::bytes({-1})};
  auto cls = std::make_shared<NClass>();
  me().nClass = cls;
  struct Case {
    const char* name;
    int task, step;  // step -1: no quest record
    int classId;
    int npc, map;
  } cases[] = {
      {"before the quest is taken", 2, -1, 0, 5, 50},
      {"a step naming nothing: class 3", 2, 1, 3, 10, 72},
      {"class 5", 4, -1, 5, 11, 27},
      {"class 0 on quest 9", 9, -1, 0, -2, -2},
      {"class 0 elsewhere", 4, -1, 0, 9, 1},
      {"an unknown class", 4, -1, 7, -1, -1},
      {"every quest done", 10, 0, 0, -3, -3},
      {"a step past the array", 2, 5, 0, -1, -1},
  };
  for (const Case& k : cases) {
    me().ctaskId = k.task;
    cls->classId = k.classId;
    // Step 5 of quest 2 lies past its three entries and gives -1 even for class 0, whose fallback
    // would be 9 and 1: a step out of range does not fall back to the class.
    me().taskMaint = k.step < 0
                         ? nullptr
                         : std::make_shared<Task>(k.task, k.step, "", "", std::vector<int16_t>{},
                                                  std::vector<std::optional<std::string>>{}, 0);
    EXPECT_EQ(GameScr::questStepNpc(), k.npc) << k.name;
    EXPECT_EQ(GameScr::questStepMap(), k.map) << k.name;
  }
  s.tasks.clear();
  s.mapTasks.clear();
  EXPECT_EQ(GameScr::questStepNpc(), -1);
  EXPECT_EQ(GameScr::questStepMap(), -1);
}

TEST_F(SkillsTest, TheBagIsFullOnlyWithEverySlotTaken) {
  auto t = tmpl(1, 1);
  // The one gap is slot 0, so a scan that skipped the first slot would report a full bag.
  me().arrItemBag.assign(4, nullptr);
  for (size_t i = 1; i < 4; ++i) me().arrItemBag[i] = item(t);
  EXPECT_FALSE(GameScr::isBagFull());
  me().arrItemBag[0] = item(t);
  EXPECT_TRUE(GameScr::isBagFull());
}

TEST_F(SkillsTest, EmptyShortcutRecordsAreFilledAndStoredBack) {
  sent();
  GameScr::loadSkillShortcut();
  EXPECT_EQ(sent(), (std::vector<std::string>{"-30: 191 0 6 75 83 107 105 108 108",
                                              "-30: 191 0 6 79 83 107 105 108 108",
                                              "-30: 191 0 6 67 83 107 105 108 108"}));
  // Four skills meet three key slots: the first three fill them in list order and 11 is left out.
  // The stored record carries the slot count 3, the ids and the form flag 0.
  fight({5, 7, 9, 11});
  me().isHuman = true;
  GameScr::onKSkill({});
  EXPECT_EQ(ids(screen().keySkill), (std::vector<int>{5, 7, 9}));
  EXPECT_EQ(sent(),
            (std::vector<std::string>{"-30: 189 0 6 75 83 107 105 108 108 0 0 0 3 5 7 9 0"}));
  fight({5, 7});
  me().isHuman = false;  // the clone stores with the form flag 1
  me().skillCaiTrang = skill(40);
  GameScr::onOSkill({});
  // The last slot shows skillCaiTrang instead of a fight skill, and the record does not keep it:
  // that slot and the empty ones are all written as 255, the byte form of -1.
  EXPECT_EQ(ids(screen().onScreenSkill), (std::vector<int>{5, 7, -1, -1, -1, 40}));
  EXPECT_EQ(sent(), (std::vector<std::string>{
                        "-30: 189 0 6 79 83 107 105 108 108 0 0 0 6 5 7 255 255 255 255 1"}));
  // An empty current-skill record selects the first fight skill.
  me().myskill.reset();
  GameScr::onCSkill({});
  EXPECT_EQ(idOf(me().myskill), 5);
  EXPECT_EQ(sent(), (std::vector<std::string>{"41: 0 5"}));
  // No fight skills and no record: nothing changes, nothing is sent.
  me().vSkillFight.removeAllElements();
  me().myskill.reset();
  GameScr::onCSkill({});
  EXPECT_FALSE(me().myskill);
  EXPECT_EQ(sent(), std::vector<std::string>{});
}

TEST_F(SkillsTest, StoredShortcutRecordsAreMatchedAndNothingIsSent) {
  fight({7, 9});
  sent();
  // Ids go to slots by position: 0xFF is an empty slot, one skill may fill two, and the fourth
  // byte has no slot to go to.
  GameScr::onKSkill(test::bytes({7, 0xFF, 7, 9}));
  EXPECT_EQ(ids(screen().keySkill), (std::vector<int>{7, -1, 7}));
  me().skillCaiTrang.reset();
  // 3 is not among the fight skills, so its slot stays empty. The 9 in sixth place is not used
  // either, as that slot belongs to skillCaiTrang, which is null here.
  GameScr::onOSkill(test::bytes({9, 3, 0xFF, 0xFF, 0xFF, 9, 9}));
  EXPECT_EQ(ids(screen().onScreenSkill), (std::vector<int>{9, -1, -1, -1, -1, -1}));
  EXPECT_EQ(sent(), std::vector<std::string>{});
  // A current skill the character no longer has: it stays, and is sent again.
  auto kept = me().vSkillFight.elementAt(1);
  me().myskill = kept;
  GameScr::onCSkill(test::bytes({33}));
  EXPECT_EQ(me().myskill, kept);
  EXPECT_EQ(sent(), (std::vector<std::string>{"41: 0 9"}));
  // The first byte picks skill 7, and the choice also becomes lastNormalSkill.
  GameScr::onCSkill(test::bytes({7, 1}));
  EXPECT_EQ(idOf(me().myskill), 7);
  EXPECT_EQ(me().lastNormalSkill, me().myskill);
  sent();
}

TEST_F(SkillsTest, ALearntSkillTakesTheFirstFreeSlotsAndBothLayoutsAreStored) {
  me().isHuman = true;
  sent();
  GameScr::addSkillShortcut(skill(3, 0));  // passive: nothing
  EXPECT_EQ(sent(), std::vector<std::string>{});
  auto learnt = skill(12);
  GameScr::addSkillShortcut(learnt);
  EXPECT_EQ(ids(screen().keySkill), (std::vector<int>{12, -1, -1}));
  EXPECT_EQ(ids(screen().onScreenSkill), (std::vector<int>{12, -1, -1, -1, -1, -1}));
  EXPECT_EQ(me().myskill, learnt);
  EXPECT_EQ(sent().size(), 2u);
  // Nine full slots: nothing changes, both records are still sent.
  for (auto& s : screen().keySkill) s = skill(1);
  for (auto& s : screen().onScreenSkill) s = skill(2);
  GameScr::addSkillShortcut(skill(20));
  EXPECT_EQ(ids(screen().keySkill), (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(sent(),
            (std::vector<std::string>{"-30: 189 0 6 75 83 107 105 108 108 0 0 0 3 1 1 1 0",
                                      "-30: 189 0 6 79 83 107 105 108 108 0 0 0 6 2 2 2 2 2 2 0"}));
}

TEST_F(SkillsTest, TheLevelTwentyChainAttacksWithTheFirstSkillItGets) {
  struct Row {
    const char* name;
    std::shared_ptr<Auto> task;
    bool ownSkill;
    // True only when the chain runs and the character has no skill of its own; each other row
    // breaks one of these conditions.
    bool taken;
  } rows[] = {
      {"the level-20 chain, no own skill", std::make_shared<Auto_AS_20>(), false, true},
      {"the level-20 chain, an own skill", std::make_shared<Auto_AS_20>(), true, false},
      {"another task", std::make_shared<Auto_TuDanh>(), false, false},
      {"no task", nullptr, false, false},
  };
  for (const Row& r : rows) {
    Code::st().auto_ = r.task;
    Auto::st().skill = nullptr;
    me().myskill = r.ownSkill ? skill(4) : nullptr;
    // The previous case left its skill in both rows, so they are emptied to give every case free
    // slots.
    screen().keySkill.fill(nullptr);
    screen().onScreenSkill.fill(nullptr);
    auto learnt = skill(12);
    GameScr::addSkillShortcut(learnt);
    EXPECT_EQ(Auto::st().skill == learnt, r.taken) << r.name;
    // skillTemplateId is not cleared between cases, so it still holds 12 from the first one and
    // proves nothing where the skill is not taken.
    if (r.taken) {
      EXPECT_EQ(Auto::st().skillTemplateId, 12) << r.name;
    }
    sent();
  }
  Code::st().auto_.reset();
}

}  // namespace
}  // namespace qel
