// The item-upgrade task: the plan from the game's tables, the charm that fits, the piece chosen
// by its kind switches, the crystals counted lowest grade first, the piece taken off, the window
// opened at the upgrade NPC, the upgrade request with the charm first, and its three ends.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "autoplay/AutoDapDo.h"
#include "autoplay/UpkeepFixture.h"
#include "peer/ItemPayloads.h"
#include "world/ItemTemplate.h"
#include "world/TileMap.h"

namespace qel::test {
namespace {

namespace kit = peer::kit;

class UpgradeTaskTest : public UpkeepTest {
 protected:
  void SetUp() override {
    UpkeepTest::SetUp();
    clock->set(100'000);
    auto& s = scr();
    // Levels 0 to 19: 10 points a level, 1,000 yen, a best chance of 80 %; crystals 0 to 11
    // worth 1, 2, 4, ... points.
    s.upClothe.assign(20, 10), s.upAdorn.assign(20, 10), s.upWeapon.assign(20, 10);
    s.coinUpClothes.assign(20, 1000), s.coinUpAdorns.assign(20, 1000),
        s.coinUpWeapons.assign(20, 1000);
    s.maxPercents.assign(20, 80);
    s.crystals.clear();
    for (int g = 0; g < 12; ++g) s.crystals.push_back(1 << g);
    s.itemUpGrade = nullptr;
    s.arrItemUpGrade.clear();
    s.isPaintUpGrade = false;
    me().arrItemBody.assign(16, nullptr);
    me().yen = 1'000'000;
    TileMap::st().mapID = 22;
    onlyNpc(AutoDapDo::kUpgradeNpc);
    me().cx = 300, me().cy = 200;
    task = std::make_shared<AutoDapDo>();
    task->maxUpgrade = 12;
    code().auto_ = task;
    code().aDapDo = task;
  }
  // A worn piece of that type at its body slot.
  std::shared_ptr<Item> worn(int slot, int type, int upgrade, int level = 65) {
    auto t = tmpl(800 + slot, type, level);
    auto item = std::make_shared<Item>();
    item->template_ = t;
    item->indexUI = slot;
    item->typeUI = 5;
    item->upgrade = upgrade;
    me().arrItemBody[static_cast<size_t>(slot)] = item;
    return item;
  }
  static void crystal(int slot, int grade) { bagItem(slot, tmpl(grade, ItemTemplate::kStone)); }
  std::vector<Sent> pass() {
    clock->advance(AutoDapDo::kPassMs);
    SendQueue::gI().clear();
    task->update();
    return sent();
  }
  std::shared_ptr<AutoDapDo> task;
};

TEST_F(UpgradeTaskTest, ThePieceIsChosenByItsKindSwitches) {
  worn(0, 2, 3);  // clothes
  worn(1, 1, 3);  // weapon
  worn(3, 3, 3);  // jewellery
  struct Row {
    bool weapon, clothes, jewels;
    int chosen;  // body slot, -1 none
  } rows[] = {{true, false, false, 1},
              {false, true, false, 0},
              {false, false, true, 3},
              {true, true, true, 0},
              {false, false, false, -1}};
  for (const Row& r : rows) {
    task->itemUpgrade.reset();
    task->isVuKhi = r.weapon, task->isYPhuc = r.clothes, task->isTrangSuc = r.jewels;
    EXPECT_TRUE(pass().empty());
    EXPECT_EQ(task->itemUpgrade ? task->itemUpgrade->indexUI : -1, r.chosen);
  }
}

TEST_F(UpgradeTaskTest, FromCountingToTheRequest) {
  task->isVuKhi = task->isProtect = true;
  auto weapon = worn(1, 1, 9);  // level 9: charm 284 fits
  crystal(2, 5);                // 32 points
  crystal(3, 0), crystal(4, 0), crystal(5, 0);
  bagItem(6, tmpl(284, 20));
  EXPECT_TRUE(pass().empty());  // chosen
  EXPECT_EQ(task->itemUpgrade, weapon);
  EXPECT_TRUE(pass().empty());  // counted: the three grade-0 crystals first, then grade 5
  EXPECT_EQ(task->numPoint, 35);
  EXPECT_EQ(task->slot, 4);
  // Taken off: the body-to-bag request; its answer hands the bag copy over.
  EXPECT_EQ(pass(), (std::vector<Sent>{{15, {1}}}));
  weapon->indexUI = 9;
  me().arrItemBag[9] = weapon;
  task->setItemUpgrade(weapon, 9);
  EXPECT_TRUE(pass().empty());  // counted again
  // The window at NPC 6, the piece in it and out of the bag.
  pass();
  EXPECT_TRUE(scr().isPaintUpGrade);
  EXPECT_EQ(scr().itemUpGrade, weapon);
  EXPECT_EQ(me().arrItemBag[9], nullptr);
  EXPECT_TRUE(pass().empty());  // counted
  // The request: the charm first, then grade 0 before grade 5; the bag gives them up.
  EXPECT_EQ(pass(), (std::vector<Sent>{{21, {0, 9, 6, 3, 4, 5, 2}}}));
  for (int at : {2, 3, 4, 5, 6}) EXPECT_EQ(me().arrItemBag[static_cast<size_t>(at)], nullptr) << at;
  EXPECT_EQ(task->numPoint, 0);
  EXPECT_EQ(code().auto_, task);

  // Nothing more until the answer: the crystals are in the window, not in the bag.
  for (int i = 0; i < 9; ++i) EXPECT_TRUE(pass().empty()) << i;
  // A failed upgrade answered; crystals again: counted, then the next request.
  dispatch(21, kit::upgrade(0, 0, 0, 1'000'000, 9));
  EXPECT_EQ(code().auto_, task);
  crystal(2, 5), crystal(3, 0), crystal(4, 0), crystal(5, 0);
  bagItem(6, tmpl(284, 20));
  EXPECT_TRUE(pass().empty());  // counted
  EXPECT_EQ(pass(), (std::vector<Sent>{{21, {0, 9, 6, 3, 4, 5, 2}}}));
  // No answer: the task goes on 5,000 ms after the request (no crystals left: the piece back on).
  for (int i = 0; i < 9; ++i) EXPECT_TRUE(pass().empty()) << i;
  EXPECT_EQ(pass(), (std::vector<Sent>{{11, {9}}}));
  EXPECT_EQ(code().auto_, nullptr);
}

TEST_F(UpgradeTaskTest, ItsThreeEnds) {
  task->isVuKhi = true;
  // The target above the piece's bracket: finished at once, the piece stays on.
  task->maxUpgrade = 16;
  auto weapon = worn(1, 1, 3, 30);  // cap 8
  pass();
  EXPECT_TRUE(pass().empty());
  EXPECT_EQ(code().auto_, nullptr);
  EXPECT_EQ(task->itemUpgrade, weapon);
  // Too little yen: a quiet end.
  code().auto_ = task;
  task->maxUpgrade = 12;
  weapon->template_ = tmpl(801, 1, 65);
  me().yen = 999;
  EXPECT_TRUE(pass().empty());
  EXPECT_EQ(code().auto_, nullptr);
  // The crystals cannot reach the chance: the stop puts the window's piece back on.
  code().auto_ = task;
  me().yen = 1'000'000;
  crystal(2, 0);
  scr().itemUpGrade = weapon;
  weapon->indexUI = 7;
  EXPECT_EQ(pass(), (std::vector<Sent>{{11, {7}}}));
  EXPECT_EQ(code().auto_, nullptr);
  EXPECT_EQ(task->itemUpgrade, nullptr);
  EXPECT_EQ(scr().itemUpGrade, nullptr);
  EXPECT_EQ(task->indexItemUpgrade, -1);
}

TEST_F(UpgradeTaskTest, TheCharmThatFitsTheLevel) {
  struct Row {
    int charm, level;
    bool fits;
  } rows[] = {{242, 5, true},   {242, 7, true},    {242, 8, false}, {284, 11, true},
              {285, 13, true},  {285, 12, false},  {475, 15, true}, {1339, 17, true},
              {1340, 19, true}, {1340, 18, false}, {7, 5, false}};
  auto piece = std::make_shared<Item>();
  scr().itemUpGrade = piece;
  for (const Row& r : rows) {
    piece->upgrade = r.level;
    Item charm;
    charm.template_ = tmpl(r.charm, 20);
    EXPECT_EQ(AutoDapDo::isNeedBua(charm), r.fits) << r.charm << " at " << r.level;
  }
  // The plan reads the tables by kind and level, and a level past them gives a plan of 0.
  auto t = tmpl(900, 4);
  Item clothes;
  clothes.template_ = t;
  clothes.upgrade = 3;
  scr().upClothe[3] = 40;
  EXPECT_EQ(Upgrade1(clothes).pointUp, 40);
  EXPECT_EQ(Upgrade1(clothes).percent(30), 75);
  clothes.upgrade = 25;
  EXPECT_EQ(Upgrade1(clothes).pointUp, 0);
  EXPECT_EQ(Upgrade1(clothes).percent(30), 0);
}

}  // namespace
}  // namespace qel::test
