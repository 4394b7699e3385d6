// The supplies upkeep of the worker's pass: leaving maps 134 to 137, buying food and a travel
// item in town, each purchase after the seller's menu and answered by the server's 13.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "autoplay/Auto_AS_10.h"
#include "autoplay/tasks/Auto_AS_20.h"
#include "autoplay/tasks/Auto_TraNV.h"
#include "autoplay/LockGame.h"
#include "autoplay/UpkeepFixture.h"
#include "world/Effect.h"
#include "world/EffectTemplate.h"
#include "world/TileMap.h"
#include "world/Waypoint.h"

namespace qel::test {
namespace {

Sent menu(int npc) {
  return {29, peer::PeerWriter().i8(0).i8(npc).i8(0).i8(0).take()};
}
Sent buy(int index, int quantity) {
  peer::PeerWriter w;
  w.i8(9).i8(index);
  if (quantity >= 2) w.i16(quantity);
  return {13, w.take()};
}

class SuppliesTest : public UpkeepTest {
 protected:
  void SetUp() override {
    UpkeepTest::SetUp();
    reset();
  }
  void reset() {
    SendQueue::gI().clear();
    me().arrItemBag.assign(20, nullptr);
    me().ctaskId = 20;
    me().vEff.removeAllElements();
    Char::st().isAMuaFood = false;
    Char::st().isAFood = false;
    Char::st().aFoodValue = 70;
    Code::st().auto_ = std::make_shared<StepTask>();
    Code::st().freeBagSlots = 5;
    TileMap::st().mapID = 138;
    TileMap::st().vGo.removeAllElements();
    TileMap::st().vGo.addElement(std::make_shared<Waypoint>(0, 400, 20, 480));
    onlyNpc(4);
  }
  // Runs the step on a thread of the slot holding the slot lock; each purchase is answered by
  // the server's 13 and any other wait runs out. The requests it sent.
  std::vector<Sent> runStep() {
    std::atomic<bool> done{false};
    uint64_t seen = clock->waitsStarted();
    std::thread runner;
    {
      SlotUnlock unlock;
      runner = std::thread([&] {
        SlotBinding bind(slot);
        SlotLock lock(slot);
        try {
          hub().suppliesAndStorage();
        } catch (const std::exception&) {
        }
        done = true;
      });
    }
    for (int rounds = 0; rounds < 20; ++rounds) {
      bool moved;
      {
        SlotUnlock unlock;
        moved = eventually([&] { return done.load() || clock->waitsStarted() > seen; }, 20'000);
      }
      EXPECT_TRUE(moved);
      if (done.load() || !moved) break;
      seen = clock->waitsStarted();
      std::vector<Sent> now = sent();
      if (!now.empty() && now.back().command == 13) {
        dispatch(13, peer::PeerWriter().i32(0).i32(0).i32(0).take());
      } else {
        SlotUnlock unlock;
        clock->advance(10'000);
      }
    }
    {
      SlotUnlock unlock;
      EXPECT_TRUE(eventually([&] { return done.load(); }, 20'000));
      if (done.load())
        runner.join();
      else
        runner.detach();
    }
    return sent();
  }
};

TEST_F(SuppliesTest, FoodAndTheTravelItemAreBoughtByTheirRules) {
  auto food = [](int level) { return tmpl(600 + level, 18, level); };
  struct Row {
    const char* name;
    std::function<void()> arrange;
    std::vector<Sent> want;
  };
  const std::vector<Row> rows = {
      {"map 138, no travel item", [] {}, {menu(4), buy(6, 1)}},
      {"map 138 with item 35", [] { bagItem(0, tmpl(35, 20)); }, {}},
      {"map 138, 1 free place", [] { Code::st().freeBagSlots = 1; }, {}},
      {"no seller on the map", [] { onlyNpc(5); }, {}},
      {"food 50",
       [] {
         Char::st().isAMuaFood = true;
         Char::st().aFoodValue = 50;
         TileMap::st().mapID = 10;
       },
       {menu(4), buy(7, 2)}},
      {"food 30",
       [] {
         Char::st().isAMuaFood = true;
         Char::st().aFoodValue = 30;
         TileMap::st().mapID = 27;
       },
       {menu(4), buy(3, 2)}},
      {"food 51",
       [] {
         Char::st().isAMuaFood = true;
         Char::st().aFoodValue = 51;
         TileMap::st().mapID = 10;
       },
       {}},
      {"food of the level held",
       [&] {
         Char::st().isAMuaFood = true;
         Char::st().aFoodValue = 30;
         TileMap::st().mapID = 10;
         bagItem(2, food(30));
       },
       {}},
      {"under a food effect",
       [] {
         Char::st().isAMuaFood = true;
         Char::st().aFoodValue = 30;
         TileMap::st().mapID = 10;
         auto& table = Effect::st().effTemplates;
         auto t = std::make_shared<EffectTemplate>();
         t->id = static_cast<int8_t>(table.size());
         t->type = 0;
         table.push_back(t);
         me().vEff.addElement(std::make_shared<Effect>(t->id, 0, 60'000, 0));
       },
       {menu(4), buy(3, 1)}},
      {"quest task at quest 8",
       [] {
         Char::st().isAMuaFood = true;
         Code::st().auto_ = std::make_shared<Auto_AS_10>();
         me().ctaskId = 8;
         TileMap::st().mapID = 10;
       },
       {menu(4), buy(0, 2)}},
      {"quest task at quest 12",
       [] {
         Char::st().isAMuaFood = true;
         Code::st().auto_ = std::make_shared<Auto_TraNV>();
         me().ctaskId = 12;
         TileMap::st().mapID = 10;
       },
       {menu(4), buy(1, 2)}},
      {"quest task at quest 3",
       [] {
         Char::st().isAMuaFood = true;
         Code::st().auto_ = std::make_shared<Auto_AS_10>();
         me().ctaskId = 3;
         TileMap::st().mapID = 10;
       },
       {}},
      {"food and the travel item on 138",
       [] {
         Char::st().isAMuaFood = true;
         Char::st().aFoodValue = 20;
       },
       {menu(4), buy(2, 2), menu(4), buy(6, 1)}},
      {"another map",
       [] {
         Char::st().isAMuaFood = true;
         TileMap::st().mapID = 50;
       },
       {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    reset();
    r.arrange();
    EXPECT_EQ(runStep(), r.want);
  }
}

TEST_F(SuppliesTest, MapsOneThirtyFourToSevenAreLeftShortOfTravelItemsOrFood) {
  struct Row {
    const char* name;
    bool token, foodOn;
    bool leaves;
  };
  for (const Row r : {Row{"no travel item", false, false, true},
                      {"item 35, food wanted", true, true, true},
                      {"item 35, food off", true, false, false}}) {
    SCOPED_TRACE(r.name);
    reset();
    TileMap::st().mapID = 135;
    if (r.token) bagItem(0, tmpl(35, 20));
    Char::st().isAFood = Char::st().isAMuaFood = r.foodOn;
    Char::st().aFoodValue = 20;
    std::vector<int> cmds;
    for (const Sent& s : runStep()) cmds.push_back(s.command);
    EXPECT_EQ(!cmds.empty() && cmds.back() == -17, r.leaves);
  }
}

}  // namespace
}  // namespace qel::test
