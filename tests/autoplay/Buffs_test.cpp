// Buff pills, the effect tests and the party tests of the task base.
#include <set>

#include "autoplay/EngineTestSupport.h"
#include "world/Effect.h"
#include "world/EffectTemplate.h"
#include "world/Item.h"
#include "world/ItemTemplates.h"
#include "world/Party.h"
#include "world/TileMap.h"

namespace qel::test {
namespace {

// Calls the task base's helpers directly on prepared slot state: own effects, bag, party rows and
// map id. A pill and its effect are tied by icon alone, so the fixture adds templates in pairs
// that share one. The pill step runs on a task thread because it pauses on the slot clock, while
// the other helpers are plain reads made from the test thread. Rows of a table share one
// character, so a row first clears what the previous one left.
constexpr int kPills[] = {275, 276, 277, 278};
constexpr int kFirstPillSlot = 6;  // the seeded bag's free slots

class BuffsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Pill template p has icon 900 + p; effect template 62 + k carries pill k's icon.
    auto& effects = Effect::st().effTemplates;
    // The indexes 62 to 65 hold only if the base setup leaves 62 effect templates and nothing is
    // appended before this loop. Pill 276, for example, is k = 1: icon 1176 at index 63.
    for (int k = 0; k < 4; ++k) {
      const int p = kPills[k];
      ItemTemplates::add(std::make_shared<ItemTemplate>(static_cast<int16_t>(p), 27, 2,
                                                        "Đan " + std::to_string(p), "", 1,
                                                        static_cast<int16_t>(900 + p), 0, true));
      auto t = std::make_shared<EffectTemplate>();
      // The id differs from the index on purpose of the lookup: carries() names a template by its
      // index, not by this id.
      t->id = static_cast<int8_t>(30 + k);
      t->iconId = 900 + p;
      effects.push_back(t);
    }
  }
  static void carries(int effectTemplate) {
    me().vEff.addElement(std::make_shared<Effect>(effectTemplate, 0, 60'000, 0));
  }
  static void pillInBag(int pill) {
    // Pill 275 goes to slot 6 and 278 to slot 9, so the slot byte of a use request tells which
    // pill was taken.
    const int slot = kFirstPillSlot + (pill - 275);
    auto item = std::make_shared<Item>();
    item->template_ = ItemTemplates::get(static_cast<int16_t>(pill));
    // Kept equal to the array index, so both name the same slot.
    item->indexUI = slot;
    item->quantity = 3;
    me().arrItemBag[static_cast<size_t>(slot)] = item;
  }
  // An effect template of that type and id, appended; its index.
  static int effectOf(int type, int id, int iconId = 0) {
    auto t = std::make_shared<EffectTemplate>();
    t->type = static_cast<int8_t>(type);
    t->id = static_cast<int8_t>(id);
    t->iconId = iconId;
    auto& effects = Effect::st().effTemplates;
    effects.push_back(t);
    // SetUp's four pill effects end at index 65, so the first call in a test returns 66.
    return static_cast<int>(effects.size()) - 1;
  }
};

TEST_F(BuffsTest, APillStepUsesAtMostTheFirstMissingPillTheBagHolds) {
  struct Row {
    const char* what;
    bool on;
    // Sets of pill numbers, not of effect or slot numbers. With 275 and 276 both missing and both
    // held, one call uses 275 alone.
    std::set<int> effectsOn, inBag;
    int used;  // the pill whose bag slot the use names; 0 for none
  } rows[] = {
      {"switch off", false, {}, {275, 276, 277, 278}, 0},
      {"275 missing and not held, 276 held", true, {}, {276, 277, 278}, 276},
      {"the first missing one", true, {}, {275, 276}, 275},
      {"275 on, 276 not held", true, {275}, {275, 277}, 277},
      {"all four on", true, {275, 276, 277, 278}, {275, 276, 277, 278}, 0},
      {"none held", true, {}, {}, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Code::st().isAUseDan = r.on;
    me().vEff.removeAllElements();
    for (int k = 0; k < 4; ++k) {
      // Empties the slot first, or a pill from an earlier row would still count as held.
      me().arrItemBag[static_cast<size_t>(kFirstPillSlot + k)].reset();
      if (r.effectsOn.count(kPills[k])) carries(62 + k);
      if (r.inBag.count(kPills[k])) pillInBag(kPills[k]);
    }
    SendQueue::gI().clear();
    ASSERT_TRUE(onTaskThread([] { Auto::autoUseDan(); }));
    // One request of command 11 with the slot as its single byte: pill 277 gives 6 + 277 - 275 =
    // 8. The whole queue is compared, so a second use in the same call would fail.
    const std::vector<Sent> want =
        r.used ? std::vector<Sent>{{11, {static_cast<uint8_t>(kFirstPillSlot + r.used - 275)}}}
               : std::vector<Sent>{};
    EXPECT_EQ(sent(), want);
  }
  // A pill used is followed by 200 ms on the slot clock.
  me().vEff.removeAllElements();
  pillInBag(275);
  // The last row sent nothing, so the single request counted afterwards belongs to this call.
  expectPauseOf(200, [] { Auto::autoUseDan(); });
  EXPECT_EQ(sent().size(), 1u);
}

TEST_F(BuffsTest, TheEffectTestsReadTheOwnEffects) {
  // Icon 4444 is shared with the item below; the two type 10 templates differ in id, which shows
  // that the type alone doesn't protect.
  const int healing = effectOf(12, 3, 4444), protection = effectOf(10, 14),
            notProtection = effectOf(10, 13);
  struct Row {
    const char* what;
    bool human;
    int effect;  // -1 none
    // The first two need a human character; fromItem compares icons and holds in either form.
    bool heals, protects, fromItem;
  } rows[] = {
      {"type 12", true, healing, true, false, true},
      {"type 12 while not human", false, healing, false, false, true},
      {"type 10, id 14", true, protection, false, true, false},
      {"type 10, id 14 while not human", false, protection, false, false, false},
      {"type 10, id 13", true, notProtection, false, false, false},
      {"none", true, -1, false, false, false},
  };
  const ItemTemplate item(1, 16, 2, "Bình", "", 1, 4444, 0, true);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    me().isHuman = r.human;
    me().vEff.removeAllElements();
    // Puts the effect under test second, so a helper that looked at just the first entry would
    // fail.
    carries(0);  // an unrelated effect first
    if (r.effect >= 0) carries(r.effect);
    EXPECT_EQ(Auto::hasHealingEffect(), r.heals);
    EXPECT_EQ(Auto::hasReviveEffect(), r.heals);
    EXPECT_EQ(Auto::hasProtectEffect(), r.protects);
    EXPECT_EQ(Auto::hasEffectFromItem(item), r.fromItem);
  }
}

TEST_F(BuffsTest, ThePartyTestsReadTheFirstRow) {
  struct Row {
    const char* what;
    // Goes into isLeader, yet it doesn't decide who leads: with it set and 7 in the first row, the
    // character is a member. With it clear, both answers are false even when the own row comes
    // first.
    bool leaderFlag;
    std::vector<int> party;
    bool leads, member;
  } rows[] = {
      {"not in a group", false, {world::kOwnId, 7}, false, false},
      {"not in a group, another leads", false, {7, world::kOwnId}, false, false},
      {"an empty party", true, {}, false, false},
      {"the own first row", true, {world::kOwnId, 7}, true, false},
      {"another's first row", true, {7, world::kOwnId}, false, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    auto& party = GameScr::st().vParty;
    party.removeAllElements();
    for (int id : r.party) party.addElement(std::make_shared<Party>(id, 0, "Hàng", false));
    auto task = std::make_shared<Auto>();
    task->isLeader = r.leaderFlag;
    EXPECT_EQ(task->isLeaderInParty(), r.leads);
    EXPECT_EQ(task->isMemberInParty(), r.member);
  }
}

TEST_F(BuffsTest, TheSideMaps) {
  // The loop runs past both ends, 90 to 155, so the gaps inside the set, such as 104 to 110, and
  // its neighbours 98 and 150 are checked as well.
  const std::set<int> side{99, 100, 101, 102, 103, 111, 120, 121, 122, 123, 124, 149};
  for (int map = 90; map <= 155; ++map) {
    TileMap::st().mapID = static_cast<int16_t>(map);
    EXPECT_EQ(Auto::isSideMap(), side.count(map) == 1) << map;
  }
}

}  // namespace
}  // namespace qel::test
