// Loot on the ground: which items a task picks up (the pick rule, the room in the bag, the
// range, the evil-beast task and the vacuum), and the collection's requests, marks and return
// on the manual clock.
#include <string>
#include <vector>

#include "autoplay/EngineTestSupport.h"
#include "autoplay/LockGame.h"
#include "autoplay/tasks/Auto_TaThu.h"
#include "autoplay/tasks/Auto_TanSat.h"
#include "net/SendQueue.h"
#include "screen/GameScr.h"
#include "world/Item.h"
#include "world/ItemMap.h"
#include "world/ItemTemplate.h"
#include "world/TileMap.h"

namespace qel::test {
namespace {

constexpr int kYen = 19;     // always room for it
constexpr int kPotion = 16;  // wanted while the potion switch is on

// Puts the own character at x 500 in a map 2000 px wide, so that even the item 1400 px to its
// right lies inside the map. The bag starts with 10 empty places, the range is 150 and both pick
// switches are on; a test changes just the settings it is about.
class LootPickUpTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    TileMap::st().pxw = 2000;
    TileMap::st().pxh = 1000;
    scr().vItemMap.removeAllElements();
    me().cx = 500;
    me().cy = 300;
    me().cHP = me().cMaxHP = 100;
    Code::st().aPickUpRangeValue = 150;
    Code::st().isANhatXa = false;
    CharState& sw = Char::st();
    sw.isAPickYen = true;
    sw.isAPickYHM = true;
    sw.aHpMpValue = 0;
    freeSlots(10);
    task = std::make_shared<Auto_TanSat>();
  }
  // A bag of n places, all empty.
  static void freeSlots(int n) { me().arrItemBag.assign(static_cast<size_t>(n), nullptr); }
  static std::shared_ptr<ItemTemplate> templateOf(int id, int type, bool stackable) {
    return std::make_shared<ItemTemplate>(static_cast<int16_t>(id), static_cast<int8_t>(type), 0,
                                          "Vật " + std::to_string(id), "", 1, 0, 0, stackable);
  }
  // A ground item at rest dx pixels right of the own character.
  static std::shared_ptr<ItemMap> groundItem(int mapId, const std::shared_ptr<ItemTemplate>& t,
                                             int dx) {
    // The distance counts from where the character stands at the call, so a test must place the
    // character before the item.
    auto it = std::make_shared<ItemMap>(mapId, 0, me().cx + dx, me().cy);
    it->template_ = t;
    scr().vItemMap.addElement(it);
    return it;
  }
  // The item ids asked for, in sending order. The id is the payload's first two bytes, high byte
  // first: 0 and 9 give 9. While a task thread runs, call this under the slot lock.
  static std::vector<int> pickRequests() {
    std::vector<int> ids;
    for (const Sent& s : sent()) {
      if (s.command == -14) ids.push_back((s.payload.at(0) << 8) | s.payload.at(1));
    }
    return ids;
  }
  std::shared_ptr<Auto_TanSat> task;
};

// Two empty places are too few for a potion that cannot join a stack, while three are enough; yen
// still goes in with two. A range of 0 refuses even an item at the character's feet, and -1 lifts
// the limit.
TEST_F(LootPickUpTest, TheChoiceFollowsTheRuleTheRoomAndTheRange) {
  // `free` counts the empty places besides the one a held stack takes, and `extra` is the template
  // id handed to the collection, with -1 for none.
  struct Row {
    const char* what;
    int free, type;
    bool stackable, held, yenWanted;
    int range, dx, extra;
    bool picked;
  } rows[] = {
      {"2 free: a stack held joins it", 2, kPotion, true, true, true, 150, 40, -1, true},
      {"2 free: not stackable", 2, kPotion, false, true, true, 150, 40, -1, false},
      {"2 free: yen the rule wants", 2, kYen, false, false, true, 150, 40, -1, true},
      {"yen the rule does not want", 5, kYen, false, false, false, 150, 40, -1, false},
      {"3 free: wanted", 3, kPotion, false, false, true, 150, 40, -1, true},
      {"range -1: any distance", 5, kPotion, false, false, true, -1, 1400, -1, true},
      {"range 0: nothing", 5, kPotion, false, false, true, 0, 0, -1, false},
      {"152 px: past the range", 5, kPotion, false, false, true, 150, 152, -1, false},
      {"not wanted but the extra template", 5, 30, false, false, true, 150, 40, 77, true},
      {"not wanted", 5, 30, false, false, true, 150, 40, -1, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    scr().vItemMap.removeAllElements();
    SendQueue::gI().clear();
    // With 2 free and a stack held the bag gets 3 places, and the stack fills the last one below.
    freeSlots(r.free + (r.held ? 1 : 0));
    Char::st().isAPickYen = r.yenWanted;
    Code::st().aPickUpRangeValue = r.range;
    // Every row's item has template 77, so an `extra` of 77 matches it whatever its type.
    auto t = templateOf(77, r.type, r.stackable);
    if (r.held) {
      auto stack = std::make_shared<Item>();
      stack->template_ = t;
      stack->quantity = 3;
      me().arrItemBag.back() = stack;
    }
    groundItem(9, t, r.dx);
    me().cx = 500;
    ASSERT_TRUE(onTaskThread([&] { task->autoPickUpItems(r.extra); }));
    // Looks only for the presence of a request, since an unanswered item can be asked for more
    // than once.
    EXPECT_EQ(!pickRequests().empty(), r.picked);
  }
}

// The range check is wider than the collection: it reports yen that the collection then leaves
// lying.
TEST_F(LootPickUpTest, InRangeCountsYenTheRuleLeavesButNeverForTheEvilBeastTask) {
  Char::st().isAPickYen = false;
  groundItem(9, templateOf(5, kYen, false), 40);
  EXPECT_TRUE(task->canPickUpItemInRange());
  // The collection itself leaves it.
  ASSERT_TRUE(onTaskThread([&] { task->autoPickUpItems(-1); }));
  EXPECT_TRUE(pickRequests().empty());
  EXPECT_FALSE(std::make_shared<Auto_TaThu>()->canPickUpItemInRange());
  Code::st().isANhatXa = true;
  EXPECT_FALSE(task->canPickUpItemInRange());
  // Switched back first, so that the next refusal comes from the range alone: 20 is less than the
  // item's 40 px.
  Code::st().isANhatXa = false;
  Code::st().aPickUpRangeValue = 20;
  EXPECT_FALSE(task->canPickUpItemInRange());
}

TEST_F(LootPickUpTest, AnUnansweredItemIsAskedFourTimesThenRestsFiveSeconds) {
  auto it = groundItem(9, templateOf(5, kPotion, false), 40);
  auto mob = mobAt(100, 100);
  me().mobFocus = mob;
  startTaskThread([&] { task->autoPickUpItems(-1); });
  {
    SlotUnlock unlock;
    clock->advance(1);
    // Request n is awaited with the clock at 1 + 500 * (n - 1) ms after the start: 1, 501, 1001
    // and 1501. The equality also fails the test if a request comes too early.
    for (size_t n = 1; n <= 4; ++n) {
      ASSERT_TRUE(eventually(
          [&] { return locked(slot, [] { return pickRequests().size(); }) == n; }, 20'000));
      // The character is moved onto the item to ask for it: 500 + 40.
      EXPECT_EQ(locked(slot, [] { return me().cx; }), 540);
      // After the fourth request this step lets the last wait run out, and the collection gives
      // up.
      clock->advance(500);
    }
  }
  ASSERT_TRUE(finishTaskThread());
  EXPECT_EQ(pickRequests(), (std::vector<int>{9, 9, 9, 9}));
  EXPECT_TRUE(it->cantPickUp);
  EXPECT_EQ(me().cx, 500);
  EXPECT_EQ(me().mobFocus, mob);
  // Marked: the next collection leaves it, until the screen clears the mark 5,000 ms later.
  SendQueue::gI().clear();
  ASSERT_TRUE(onTaskThread([&] { task->autoPickUpItems(-1); }));
  EXPECT_TRUE(pickRequests().empty());
  // Time has to pass before the update below, which is the call expected to clear the mark.
  clock->advance(5000);
  GameScr::updateItemMaps();
  EXPECT_FALSE(it->cantPickUp);
  startTaskThread([&] { task->autoPickUpItems(-1); });
  {
    SlotUnlock unlock;
    clock->advance(1);
    ASSERT_TRUE(eventually([&] { return locked(slot, [] { return pickRequests().size(); }) == 1; },
                           20'000));
  }
  // Must follow the first request. It ends the wait for an answer, so the item is asked for once
  // instead of four times.
  LockGame::releasePickUp();  // answered
  ASSERT_TRUE(finishTaskThread());
  EXPECT_EQ(pickRequests(), std::vector<int>{9});
}

// Dying during the wait for item 9 must stop both its repeats and the first request for item 10,
// yet still put back the position and the focus.
TEST_F(LootPickUpTest, TheOwnDeathEndsTheCollectionWithTheReturnAndTheFocus) {
  groundItem(9, templateOf(5, kPotion, false), 40);
  groundItem(10, templateOf(6, kPotion, false), 60);
  auto mob = mobAt(100, 100);
  me().mobFocus = mob;
  startTaskThread([&] { task->autoPickUpItems(-1); });
  {
    SlotUnlock unlock;
    clock->advance(1);
    ASSERT_TRUE(eventually([&] { return locked(slot, [] { return pickRequests().size(); }) == 1; },
                           20'000));
    // The task thread reads the same character, so its health is changed under the slot lock.
    locked(slot, [] {
      me().cHP = 0;
      return 0;
    });
    // With the character alive, this step would bring the second request for item 9.
    clock->advance(500);
  }
  ASSERT_TRUE(finishTaskThread());
  EXPECT_EQ(pickRequests(), std::vector<int>{9});
  EXPECT_EQ(me().cx, 500);
  EXPECT_EQ(me().mobFocus, mob);
}

}  // namespace
}  // namespace qel::test
