// The pig hunt of quest 20 on the manual clock: the quest gate, the map, the hunt and the
// potions.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/EngineTestSupport.h"
#include "autoplay/tasks/Auto_DanhHeo.h"
#include "autoplay/tasks/Auto_TuDanh.h"
#include "net/SendQueue.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/Task.h"
#include "world/TileMap.h"

namespace qel::test {
namespace {

// Runs single passes of the pig-hunt task with the clock standing still and reads back two things:
// the engine hooks the pass called and the bag slots it used up. SetUp builds a character in full
// health and mana on the quest map, with a mana potion in slot 0, a health potion in slot 1 and a
// quest step that allows hunting. Each test then changes the state its rows name and calls pass(),
// which empties the shared hook log and send queue first, so a result belongs to that one pass.
class PigHuntTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    standOnGround();
    selectSkill();
    Auto::st() = AutoState();
    TileMap::st().mapID = Auto_DanhHeo::kMap;
    Char::st().isAChuyenMapHetQuai = false;  // no zone change of the attack step
    me().cHP = me().cMaxHP = 1000;
    // The odd maximum pins the rounding: half of 301 is 150.5, and the potion test expects 150 to
    // count as not below half.
    me().cMP = me().cMaxMP = 301;
    me().clevel = 10;
    me().vEff.removeAllElements();
    me().arrItemBag.assign(10, nullptr);
    me().arrItemBag[0] = potion(ItemTemplate::kMpPotion);
    me().arrItemBag[1] = potion(ItemTemplate::kHpPotion);
    // Index 3 of 5 steps is not the last one, so the hunt may run unless a test sets another
    // quest.
    quest(Auto_DanhHeo::kQuest, 3, 5);
    clock->advance(100'000);
    before = std::make_shared<Auto_TuDanh>();
    // This must be set before the hunt is built and handed over, because a test expects the hunt's
    // auto_ to be this task.
    Code::st().auto_ = before;
    task = std::make_shared<Auto_DanhHeo>();
    Code::handOver(task, nullptr);
  }
  // Only the template's type is filled in, which is enough for the task to pick the item out of
  // the bag.
  static std::shared_ptr<Item> potion(int type) {
    auto it = std::make_shared<Item>();
    it->template_ = std::make_shared<ItemTemplate>();
    it->template_->type = static_cast<int8_t>(type);
    return it;
  }
  // Sets the quest id and a matching record. With 0 steps both vectors are empty, which gives a
  // record without a single step.
  static void quest(int id, int index, int steps) {
    me().ctaskId = id;
    std::vector<std::optional<std::string>> names(static_cast<size_t>(steps), "bước");
    me().taskMaint =
        std::make_shared<Task>(id, index, "Heo", "", std::vector<int16_t>(steps, 1), names, 0);
  }
  // One pass: the hooks it called and the bag slots it used.
  std::pair<std::vector<std::string>, std::vector<int>> pass() {
    // Leftovers of an earlier pass would otherwise be counted in this one.
    hooks().clear();
    SendQueue::gI().clear();
    EXPECT_TRUE(onTaskThread([&] { task->update(); }));
    std::vector<int> used;
    // The first payload byte of command 11 is the bag slot of the item used; other requests are
    // passed over.
    for (const Sent& s : sent())
      if (s.command == 11) used.push_back(s.payload.at(0));
    return {hooks(), used};
  }
  std::shared_ptr<Auto> before;
  std::shared_ptr<Auto_DanhHeo> task;
};

// The first two hooks of a hunting pass in their order: the attack, then the pick-up.
const std::vector<std::string> kHunt{"autoAttack:69:-1", "autoPickUpItems:221"};

TEST_F(PigHuntTest, BuiltWithoutAHome) {
  EXPECT_EQ(task->toString(), "Đánh Heo");
  EXPECT_EQ(task->mapID, -1);
  EXPECT_EQ(task->zoneID, -1);
  EXPECT_EQ(task->auto_, before);
}

TEST_F(PigHuntTest, TheQuestStepDecidesWhetherItHuntsOrStopsAutoPlay) {
  struct Row {
    const char* what;
    int questId, index, steps;
    bool record;
    bool works;
  } rows[] = {
      {"step 3 of 5", 20, 3, 5, true, true},
      {"step 4 of 5: the last", 20, 4, 5, true, false},
      {"another quest", 21, 0, 5, true, false},
      {"no quest record", 20, 0, 5, false, false},
      {"a record without steps", 20, 0, 0, true, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // A stopping row leaves no current task, so the hunt is handed over anew for each row. Naming
    // the earlier task here makes a wrong hand-back visible: auto_ would then be that task and not
    // null.
    Code::handOver(task, before);
    quest(r.questId, r.index, r.steps);
    // The record goes after quest() has set the id, so the id alone matches quest 20 and the
    // missing record decides.
    if (!r.record) me().taskMaint.reset();
    const auto [steps, used] = pass();
    if (r.works) {
      // Just the first two hooks are compared; what the pass calls after them is left open.
      EXPECT_EQ(std::vector(steps.begin(), steps.begin() + 2), kHunt);
      EXPECT_EQ(Code::st().auto_, task);
    } else {
      EXPECT_TRUE(steps.empty());
      // Auto-play stops: no hand-back to the task before.
      EXPECT_EQ(Code::st().auto_, nullptr);
    }
  }
}

// The zone makes no difference once the character is on map 74. The dead row stands on map 73, so
// it also shows that reviving comes before travelling.
TEST_F(PigHuntTest, ItTravelsToMap74OnlyFromAnotherMapAndRevivesWhenDead) {
  struct Row {
    const char* what;
    int map, zone, hp;
    std::string first;
  } rows[] = {
      {"another map", 73, 2, 1000, "moveToMap:74:-2:-1:-1"},
      {"map 74, zone 2", 74, 2, 1000, kHunt[0]},
      {"map 74, zone 9", 74, 9, 1000, kHunt[0]},
      {"dead", 73, 2, 0, "handleHoiSinh:1"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    TileMap::st().mapID = r.map;
    TileMap::st().zoneID = r.zone;
    me().cHP = r.hp;
    const auto [steps, used] = pass();
    // front() needs at least one hook, so an empty log ends the test here.
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front(), r.first);
    // This covers the dead row too: 0 health is far below three quarters, yet no potion is spent
    // on it.
    EXPECT_TRUE(used.empty());
  }
}

// Both limits are strict. Half of 301 rounds down to 150, so 149 takes the potion and 150 does
// not; three quarters of 1,000 is 750, so 749 takes it and 750 does not. A running heal effect
// holds the health potion back while 2 seconds are left, but not with 1.
TEST_F(PigHuntTest, PotionsBelowHalfTheManaAndThreeQuartersOfTheHealth) {
  struct Row {
    const char* what;
    int mp, hp;
    int healLeft;  // seconds of effect 21 (0: none)
    std::vector<int> used;
  } rows[] = {
      {"MP 150 of 301", 150, 1000, 0, {}},
      {"MP 149 of 301", 149, 1000, 0, {0}},
      {"HP 750 of 1,000", 301, 750, 0, {}},
      {"HP 749 of 1,000", 301, 749, 0, {1}},
      {"HP 749, effect 21 with 2 s", 301, 749, 2, {}},
      {"HP 749, effect 21 with 1 s", 301, 749, 1, {1}},
      {"both low", 149, 749, 0, {0, 1}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    me().cMP = r.mp;
    me().cHP = r.hp;
    // Without this the heal effect of one row would still hold back the potion in the next.
    me().vEff.removeAllElements();
    if (r.healLeft) ownEffect(Auto_DanhHeo::kHealEffect, 0, r.healLeft);
    EXPECT_EQ(pass().second, r.used);
  }
  // The sums in 64 bits.
  me().cMaxHP = 2'000'000'000;
  // One below three quarters of 2,000,000,000. Three times that maximum is 6,000,000,000, past the
  // 32-bit limit of 2,147,483,647, so a narrow product would give a wrong answer. Mana is full,
  // which leaves slot 1 as the one expected use.
  me().cHP = 1'499'999'999;
  me().cMaxMP = me().cMP = 2'000'000'000;
  EXPECT_EQ(pass().second, std::vector<int>{1});
}

}  // namespace
}  // namespace qel::test
