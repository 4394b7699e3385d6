// The quest-chain task: every row of its script as the requests it sends and the time its waits
// take, the take and hand-in at the quest guide's NPC, the finish tests of the chain and of the
// hand-in task.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "autoplay/Auto_AS_10.h"
#include "autoplay/EngineTestSupport.h"
#include "autoplay/LockGame.h"
#include "autoplay/tasks/Auto_AS_20.h"
#include "autoplay/tasks/Auto_TraNV.h"
#include "net/SendQueue.h"
#include "net/service/Service.h"
#include "screen/GameScr.h"
#include "support/TestSupport.h"
#include "world/Item.h"
#include "world/ItemMap.h"
#include "world/ItemTemplate.h"
#include "world/NClass.h"
#include "world/Npc.h"
#include "world/NpcTemplate.h"
#include "world/Task.h"
#include "world/TileMap.h"

namespace qel::test {
namespace {

constexpr int kNpc = 12, kMap = 5, kSteps = 20;

class QuestChainTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    selectSkill();
    TileMap::st().mapID = kMap;
    TileMap::st().pxw = 2000;
    TileMap::st().pxh = 1000;
    me().cx = 500;
    me().cy = 300;
    me().cHP = me().cMaxHP = 100;
    me().arrItemBag.assign(4, nullptr);
    scr().vNpc.removeAllElements();
    Npc::st().arrNpcTemplate.assign(kNpc + 2, nullptr);
    for (int id : {4, kNpc}) npcAt(id, 10)->template_->menu = {{"Mua"}, {"Nói chuyện", "x"}};
    // The guide: NPC 12 on map 5 for every step of quests 0 to 15.
    scr().tasks.assign(16, Bytes(kSteps + 1, kNpc));
    scr().mapTasks.assign(16, Bytes(kSteps + 1, kMap));
    SendQueue::gI().clear();
    hooks().clear();
  }
  // An NPC of template id (listed in the template table) dx px from the own character.
  std::shared_ptr<Npc> npcAt(int id, int dx) {
    auto t = std::make_shared<NpcTemplate>();
    t->npcTemplateId = id;
    Npc::st().arrNpcTemplate[static_cast<size_t>(id)] = t;
    auto n = std::make_shared<Npc>();
    n->template_ = t;
    n->cx = me().cx + dx;
    n->cy = me().cy;
    n->statusMe = 1;
    scr().vNpc.addElement(n);
    return n;
  }
  void questAt(int quest, int step, int steps = kSteps) {
    me().ctaskId = quest;
    me().taskMaint = std::make_shared<Task>(quest, step, "Q", "", std::vector<int16_t>(steps, 1),
                                            std::vector<std::optional<std::string>>(steps), 0);
  }
  static std::vector<Sent> wire() {
    static const std::set<int> moves{1, 2, 3};  // the own moves of a teleport
    std::vector<Sent> out;
    for (const Sent& s : sent()) {
      if (!moves.count(s.command)) out.push_back(s);
    }
    return out;
  }
  static std::vector<std::string> engine() {
    std::vector<std::string> out;
    for (const std::string& h : hooks()) {
      for (const char* p : {"moveToMap", "autoAttack", "autoPickUpItems", "handleHoiSinh"}) {
        if (h.starts_with(p)) out.push_back(h);
      }
    }
    return out;
  }
  // The slot clock a pass of the task takes, its waits ended 50 ms at a time (each less than a
  // step longer than it asked, however loaded the machine, never shorter).
  int64_t pass(Auto_AS_10& task) {
    const int64_t start = Clock::now();
    EXPECT_TRUE(onTaskThread([&task] { task.update(); }));
    return Clock::now() - start;
  }
  // One pass sends want, runs the engine steps and takes ms of slot clock (-1: not compared,
  // the travel's own waits).
  void expectPass(Auto_AS_10& task, const std::vector<Sent>& want,
                  const std::vector<std::string>& steps, int64_t ms) {
    SendQueue::gI().clear();
    hooks().clear();
    const int64_t took = pass(task);
    EXPECT_EQ(wire(), want);
    EXPECT_EQ(engine(), steps);
    if (ms >= 0) {
      EXPECT_GE(took, ms);
      EXPECT_LT(took, ms == 0 ? 1 : ms + 1000);
    }
  }
  static Sent menu(int npc, int row) {
    return {29, {0, static_cast<uint8_t>(npc), static_cast<uint8_t>(row), 0}};
  }
  static Sent answer(int k) { return {47, {kNpc, static_cast<uint8_t>(k)}}; }
  static Sent use(int index) { return {11, {static_cast<uint8_t>(index)}}; }
  static std::shared_ptr<Item> bagItem(int index, int templateId, int type, int quantity = 1) {
    auto it = std::make_shared<Item>();
    it->template_ = std::make_shared<ItemTemplate>();
    it->template_->id = static_cast<int16_t>(templateId);
    it->template_->type = static_cast<int8_t>(type);
    it->quantity = quantity;
    me().arrItemBag[static_cast<size_t>(index)] = it;
    return it;
  }
  static Sent buy() {
    SendQueue::gI().clear();
    Service::gI().buyItemNoWait(9, 0, 3);
    Sent s = sent().back();
    SendQueue::gI().clear();
    return s;
  }
  static std::string travel(int map, int zone) {
    return "moveToMap:" + std::to_string(map) + ":" + std::to_string(zone) + ":-1:-1";
  }
};

TEST_F(QuestChainTest, EveryScriptRowSendsItsRequestsAndWaitsItsTime) {
  const Sent buyThree = buy();
  struct Row {
    int quest, step;
    int map;  // where the own character stands
    std::vector<Sent> want;
    std::vector<std::string> steps;  // the engine steps
    int64_t ms;                      // -1: not compared (travel)
  } rows[] = {
      {0, 0, kMap, {menu(kNpc, 1)}, {}, 2000},
      {0, 7, 9, {menu(kNpc, 1)}, {}, 2000},
      {1, 0, kMap, {menu(kNpc, 0), answer(1)}, {}, 2000},
      {1, 1, 9, {answer(0)}, {}, 2000},
      {1, 2, kMap, {answer(1)}, {}, 2000},
      {1, 3, kMap, {answer(2)}, {}, 2000},
      {1, 4, kMap, {answer(0)}, {}, 2000},
      {1, 5, kMap, {}, {}, 0},
      {2, 0, kMap, {use(2)}, {}, 2000},
      {2, 1, kMap, {}, {travel(22, -1)}, -1},
      {2, 1, 22, {}, {"autoPickUpItems:-1", "autoAttack:0:1"}, -1},
      {3, 0, kMap, {menu(4, 0), buyThree}, {}, 4000},
      {3, 1, kMap, {}, {}, 2000},  // no item 23
      {3, 2, 23, {}, {"autoPickUpItems:-1", "autoAttack:1:1"}, -1},
      {3, 3, 23, {}, {"autoPickUpItems:-1", "autoAttack:2:1"}, -1},
      {4, 0, 21, {}, {"autoPickUpItems:-1", "autoAttack:-1:1"}, -1},
      {4, 1, 21, {}, {"autoPickUpItems:209", "autoAttack:3:1"}, -1},
      {4, 2, 23, {}, {"autoPickUpItems:210", "autoAttack:4:1"}, -1},
      {4, 2, 21, {}, {travel(23, -1)}, -1},
      {5, 0, 20, {}, {"autoPickUpItems:-1", "autoAttack:3:1"}, -1},
      {5, 1, 20, {}, {"autoPickUpItems:211", "autoAttack:54:1"}, -1},
      {6, 0, 26, {}, {"autoPickUpItems:-1", "autoAttack:-1:1"}, -1},
      {6, 1, 2, {}, {travel(2, -2)}, 500},
      {6, 2, 71, {}, {travel(71, -2)}, 500},
      {6, 3, 26, {}, {travel(26, -2)}, 500},
      {7, 0, 71, {}, {"autoPickUpItems:-1", "autoAttack:-1:1"}, -1},
      {7, 1, kMap, {menu(kNpc, 0), answer(1)}, {travel(kMap, -2)}, 2000},
      {7, 2, kMap, {answer(0)}, {}, 2000},
      {7, 3, kMap, {answer(1)}, {}, 2000},
      {7, 4, kMap, {answer(1)}, {}, 2000},
      {7, 5, kMap, {answer(2)}, {}, 2000},
      {7, 6, kMap, {menu(kNpc, 0), answer(2)}, {}, 2000},
      {7, 7, kMap, {answer(0)}, {}, 2000},
      {7, 8, kMap, {answer(2)}, {}, 2000},
      {7, 9, kMap, {answer(2)}, {}, 2000},
      {7, 10, kMap, {answer(1)}, {}, 2000},
      {7, 11, kMap, {menu(kNpc, 0), answer(0)}, {}, 2000},
      {7, 12, kMap, {answer(1)}, {}, 2000},
      {7, 13, kMap, {answer(2)}, {}, 2000},
      {7, 14, kMap, {answer(2)}, {}, 2000},
      {7, 15, kMap, {answer(1)}, {}, 2000},
      {7, 16, kMap, {}, {}, 0},
      {8, 0, 26, {}, {"autoPickUpItems:-1", "autoAttack:-1:1"}, -1},
      {8, 1, kMap, {menu(kNpc, 1)}, {travel(kMap, -2)}, 3000},
      {8, 9, kMap, {menu(kNpc, 1)}, {travel(kMap, -2)}, 3000},
  };
  auto task = std::make_shared<Auto_AS_10>();
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.quest) + "." + std::to_string(r.step) + " on map " +
                 std::to_string(r.map));
    Code::st().auto_ = task;
    questAt(r.quest, r.step);
    TileMap::st().mapID = static_cast<int16_t>(r.map);
    me().cx = 500;
    me().arrItemBag.assign(4, nullptr);
    if (r.quest == 2) {
      me().arrItemBag[2] = std::make_shared<Item>();
      me().arrItemBag[2]->template_ = std::make_shared<ItemTemplate>();
      me().arrItemBag[2]->template_->id = 194;
    }
    expectPass(*task, r.want, r.steps, r.ms);
    EXPECT_EQ(Code::st().auto_, task);
  }
}

TEST_F(QuestChainTest, TakingHandingInAndTheMissingRowsAndItems) {
  auto task = std::make_shared<Auto_AS_10>();
  Code::st().auto_ = task;
  struct Row {
    const char* what;
    bool record;
    int quest, step, steps, map;
    bool talkRow;  // NPC 12's menu has "Nói chuyện"
    std::vector<Sent> want;
    std::vector<std::string> engineSteps;
    int64_t ms;
  } rows[] = {
      {"no record: take at the guide's NPC",
       false,
       1,
       0,
       0,
       kMap,
       true,
       {menu(kNpc, 0), {47, {kNpc, 0}}},
       {},
       2000},
      {"at the last step: hand in",
       true,
       1,
       4,
       5,
       kMap,
       true,
       {menu(kNpc, 0), {47, {kNpc, 0}}},
       {},
       2000},
      {"hand-in away from the guide's map: only travel",
       true,
       1,
       4,
       5,
       9,
       true,
       {},
       {travel(kMap, -2)},
       -1},
      {"quest 0 without a talk row: nothing", true, 0, 0, 5, kMap, false, {}, {}, 0},
      {"quest 2 step 0 without item 194: still the wait", true, 2, 0, 5, kMap, true, {}, {}, 2000},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    questAt(r.quest, r.step, r.steps);
    if (!r.record) me().taskMaint.reset();
    TileMap::st().mapID = static_cast<int16_t>(r.map);
    Npc::st().arrNpcTemplate[kNpc]->menu =
        r.talkRow ? std::vector<std::vector<std::string>>{{"Mua"}, {"Nói chuyện"}}
                  : std::vector<std::vector<std::string>>{{"Mua"}};
    task->zoneID = 3;
    expectPass(*task, r.want, r.engineSteps, r.ms);
    // A hand-in forgets the task's zone.
    EXPECT_EQ(task->zoneID, r.want.size() == 2 ? -1 : 3);
  }
  // Dead: the revive and nothing else.
  me().cHP = 0;
  questAt(1, 1);
  SendQueue::gI().clear();
  hooks().clear();
  pass(*task);
  for (const Sent& s : wire()) EXPECT_TRUE(s.command != 29 && s.command != 47) << s;
  EXPECT_EQ(engine(), std::vector<std::string>{"handleHoiSinh:0"});
}

TEST_F(QuestChainTest, EachTaskEndsAtItsOwnFinish) {
  struct Row {
    const char* what;
    std::shared_ptr<Auto_AS_10> task;
    int quest, level;
    bool done;
  };
  questAt(3, 0);
  auto handIn3 = std::make_shared<Auto_TraNV>();
  questAt(12, 1);
  auto handIn12 = std::make_shared<Auto_TraNV>();
  EXPECT_EQ(handIn3->questAtStart, 3);
  const Row rows[] = {
      {"chain at quest 8", std::make_shared<Auto_AS_10>(), 8, 1, false},
      {"chain at quest 9", std::make_shared<Auto_AS_10>(), 9, 1, true},
      {"level chain at quest 15, level 19", std::make_shared<Auto_AS_20>(), 15, 19, false},
      {"level chain at level 20", std::make_shared<Auto_AS_20>(), 3, 20, true},
      {"hand-in of 3 still at 3", handIn3, 3, 30, false},
      {"hand-in of 3 at 4", handIn3, 4, 30, true},
      {"hand-in of 12 at 12", handIn12, 12, 30, false},
      {"hand-in of 12 at 13", handIn12, 13, 30, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Code::st().auto_ = r.task;
    questAt(r.quest, 1);
    me().clevel = r.level;
    me().chatPopup.reset();
    TileMap::st().mapID = 9;  // away from the guide: the pass itself sends nothing
    const GateTicket ticket = LockGame::arm(Gate::buy);
    SendQueue::gI().clear();
    pass(*r.task);
    EXPECT_EQ(ownBubble(), r.done ? "       Xong!" : "");
    EXPECT_EQ(Code::st().auto_, r.done ? nullptr : r.task);
    EXPECT_EQ(LockGame::outcome(ticket).has_value(), r.done);
    if (r.done) {
      EXPECT_TRUE(wire().empty());
    }
    LockGame::resetAllGates();
  }
}

TEST_F(QuestChainTest, TheZoneChoiceKeepsTheFullestZoneBelowTwentyCountingOnFromItsStart) {
  struct Row {
    std::vector<int8_t> populations;
    int zone, want;
  } rows[] = {
      {{5, 25, 0, 19}, 0, 3}, {{20, 0, 30}, 1, -1},  // full or empty everywhere
      {{0, 7, 7}, 0, 1},                             // a later zone only with strictly more
      {{9, 3, 4}, 130, 0},  // 130 as a signed byte is below 0: from the last zone
      {{9, 3, 4}, 256, 2},  // 256 as a signed byte is 0
      {{9, 3, 4}, 7, 2},    // past the end: from zone 0
      {{9, 3, 4}, 0, 2},      {{12}, 0, -1},        {{}, 0, -1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.zone);
    EXPECT_EQ(Auto_AS_20::chooseZone(r.populations, r.zone), r.want);
  }
}

TEST_F(QuestChainTest, TheLevelChainJoinsTheChosenClassOrEndsWithoutOne) {
  questAt(9, 0);
  me().nClass.reset();
  // No class chosen: the task ends and sends nothing.
  auto none = std::make_shared<Auto_AS_20>(0);
  Code::st().auto_ = none;
  expectPass(*none, {}, {}, 0);
  EXPECT_EQ(ownBubble(), "Hãy vào lớp!");
  EXPECT_EQ(Code::st().auto_, nullptr);
  // Away from the school of the class: only travel there.
  auto join = std::make_shared<Auto_AS_20>(1);
  Code::st().auto_ = join;
  TileMap::st().mapID = 27;
  expectPass(*join, {}, {travel(1, -2)}, -1);
  // At school without the class weapon: the wait for it ends after 30 s.
  TileMap::st().mapID = 1;
  for (int id : {5, 9}) npcAt(id, 10);
  me().arrItemBag.assign(6, nullptr);
  bagItem(0, 300, 27);
  std::vector<Sent> want = {menu(5, 1), use(0), menu(9, 1)};
  expectPass(*join, want, {}, 32'000);
  // With the weapon and the book: both used, then the sale of what the class leaves behind
  // (each slot's own quantity; never the weapon), the bag sorted.
  bagItem(1, 20, 16, 7);
  bagItem(2, 94, 1);
  bagItem(3, 40, 11);
  bagItem(4, 23, 12, 0);
  want = {menu(5, 1), use(0), menu(9, 1), use(3), use(2), menu(4, 0)};
  for (const Sent& s : requestsOf([] {
         Service::gI().saleItem(1, 7);
         Service::gI().saleItem(4, 1);
         Service::gI().bagSort();
       }))
    want.push_back(s);
  expectPass(*join, want, {}, 3000 + 7000);
  EXPECT_EQ(Code::st().auto_, join);
}

TEST_F(QuestChainTest, TheLevelChainGreetsEachNameOnceAndHopsToTheChosenZone) {
  questAt(11, 1);
  auto task = std::make_shared<Auto_AS_20>(1);
  Code::st().auto_ = task;
  scr().vCharInMap.removeAllElements();
  for (const char* name : {"An", "Bình"}) {
    auto c = std::make_shared<Char>();
    c->cName = name;
    scr().vCharInMap.addElement(c);
  }
  TileMap::st().zoneID = 4;
  const std::vector<Sent> greet = requestsOf([] {
    Service::gI().requestForgetPass("An");
    Service::gI().requestForgetPass("Bình");
  });
  // No zone NPC: the current zone becomes the task's, no zone request.
  expectPass(*task, greet, {}, 0);
  EXPECT_EQ(task->zoneID, 4);
  expectPass(*task, {}, {}, 0);
  // The zone NPC 300 px away: teleport, the zone list, the hop to the chosen zone.
  auto n = npcAt(13, 300);
  scr().zones = {3, 8, 21, 5, 2, 9};
  std::vector<Sent> want = requestsOf([] {
    Service::gI().openUIZone();
    Service::gI().requestChangeZone(5, -1);
  });
  expectPass(*task, want, {}, -1);
  EXPECT_EQ(task->zoneID, 5);
  EXPECT_EQ(me().cx, n->cx);
}

TEST_F(QuestChainTest, TheLevelChainLearnsItsBookAtFifteenAndCollectsAcrossTheZones) {
  auto task = std::make_shared<Auto_AS_20>(1);
  Code::st().auto_ = task;
  me().nClass = std::make_shared<NClass>();
  me().nClass->classId = 1;
  bagItem(2, 41, 11);
  questAt(14, 0);
  TileMap::st().mapID = 29;
  const std::vector<std::string> hunt = {"autoPickUpItems:-1", "autoAttack:-1:1"};
  me().clevel = 14;
  expectPass(*task, {}, hunt, -1);
  EXPECT_EQ(ownBubble(), "");
  me().clevel = 15;
  expectPass(*task, {use(2)}, hunt, -1);
  EXPECT_EQ(ownBubble(), "Học sách kĩ năng");
  // Step 1: in zone 29 nothing to collect, the next zone is 0.
  me().arrItemBag.assign(4, nullptr);
  questAt(14, 1);
  TileMap::st().zoneID = 29;
  task->zoneID = 29;
  expectPass(*task, {}, {}, 0);
  EXPECT_EQ(task->zoneID, 0);
  // In the task's zone with item 212 lying near: picked once, tried, then the zone moves on.
  TileMap::st().zoneID = 0;
  scr().vItemMap.removeAllElements();
  auto far = std::make_shared<ItemMap>(8, 212, me().cx + 400, me().cy);
  auto near = std::make_shared<ItemMap>(9, 212, me().cx + 40, me().cy);
  far->template_ = near->template_ = std::make_shared<ItemTemplate>();
  far->template_->id = 212;
  scr().vItemMap.addElement(far);
  scr().vItemMap.addElement(near);
  Code::st().aPickUpRangeValue = 150;
  expectPass(*task, requestsOf([] { Service::gI().pickItem(9); }), {}, 2500);
  EXPECT_EQ(me().cx, near->x);
  me().cx = 500;
  expectPass(*task, {}, {}, 0);
  EXPECT_EQ(task->zoneID, 1);
}

TEST_F(QuestChainTest, TheDuelBuysPotionsAtTheGuideThenGoesAndAttacksTheFirstPlayer) {
  auto task = std::make_shared<Auto_AS_20>(1);
  Code::st().auto_ = task;
  npcAt(3, 10);
  const std::vector<Sent> ask = {menu(kNpc, 0), {47, {kNpc, 0}}};
  std::vector<Sent> buySix = {menu(3, 0)};
  buySix.push_back(requestsOf([] { Service::gI().buyItem(7, 1, 6); }).front());
  struct Row {
    const char* what;
    int step, map, potions;
    int64_t yen;
    std::vector<Sent> want;
    std::vector<std::string> engineSteps;
    int64_t ms;
  } rows[] = {
      {"six potions bought", 1, kMap, 4, 1800, buySix, {}, 2000},
      {"one yen short: to the duel", 1, kMap, 4, 1799, ask, {}, 10'000},
      {"ten potions: to the duel", 2, kMap, 10, 5000, ask, {}, 10'000},
      {"away from the guide", 3, 9, 0, 5000, {}, {travel(kMap, -2)}, -1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    questAt(13, r.step);
    TileMap::st().mapID = static_cast<int16_t>(r.map);
    scr().hpPotion = r.potions;
    me().yen = r.yen;
    expectPass(*task, r.want, r.engineSteps, r.ms);
  }
  // On map 73 (steps 3 and later): one attack on the first player, reached by a teleport.
  questAt(13, 4);
  TileMap::st().mapID = 73;
  scr().vCharInMap.removeAllElements();
  auto c = charAt(me().cx + 200, me().cy, 0, 4321);
  scr().vCharInMap.addElement(c);
  expectPass(*task, {{61, {0, 0, 0x10, 0xE1}}}, {}, 0);
  EXPECT_EQ(me().cx, c->cx);
  // Step 0 hunts on map 4.
  questAt(13, 0);
  TileMap::st().mapID = 4;
  expectPass(*task, {}, {"autoPickUpItems:-1", "autoAttack:-1:1"}, -1);
}

TEST_F(QuestChainTest, UpgradePointsKeepTheByteQuirkOnlyForTheQuestItems) {
  struct Row {
    int entry;
    bool truncate;
    int want;
  } rows[] = {{300, true, -212}, {300, false, 300}, {100, true, 100},
              {255, true, 254},  {256, true, -256}, {41, true, 40}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.entry);
    EXPECT_EQ(Auto_AS_20::neededPoints(r.entry, r.truncate), r.want);
  }
}

TEST_F(QuestChainTest, AnUpgradeFarmsWhenShortThenSendsAtMostFiveRequestsPerAttempt) {
  auto task = std::make_shared<Auto_AS_20>(1);
  Code::st().auto_ = task;
  npcAt(6, 10);
  scr().upAdorn = {40};
  scr().coinUpAdorns = {100};
  scr().upClothe = {0, 50};
  scr().upWeapon = {300};
  scr().coinUpWeapons = {0};
  me().arrItemBag.assign(6, nullptr);
  me().arrItemBody.assign(16, nullptr);
  me().yen = 1000;
  questAt(12, 2);
  // Neither worn nor in the bag: hunting with the item added to the pick-up.
  expectPass(*task, {}, {travel(4, -1)}, -1);
  // In the bag, no stones: farming on map 46.
  auto ring = bagItem(1, 174, 3);
  ring->indexUI = 1;
  expectPass(*task, {}, {travel(46, -1)}, -1);
  // The yen short of twice the price: farming too.
  auto stone = bagItem(3, 1, 26);
  me().yen = 199;
  expectPass(*task, {}, {travel(46, -1)}, -1);
  // Enough: to map 22, then the upgrade NPC and the requests.
  me().yen = 200;
  expectPass(*task, {}, {travel(22, -2)}, -1);
  TileMap::st().mapID = 22;
  std::vector<std::shared_ptr<Item>> stones(Auto_AS_20::kStoneSlots);
  stones[0] = stone;
  std::vector<Sent> want = {menu(6, 0)};
  const std::vector<Sent> request =
      requestsOf([&] { Service::gI().upgradeItem(ring, stones, false); });
  for (int k = 0; k < Auto_AS_20::kUpgradeRequests; ++k) want.push_back(request.front());
  want.push_back(use(1));
  expectPass(*task, want, {}, 2000 + 5 * (3000 + 2000));
  EXPECT_EQ(me().arrItemBag[3], nullptr);  // the stone went into the window
  EXPECT_EQ(scr().itemUpGrade, nullptr);
  // Quest 13 with the weapon below +2: its full points (300, no quirk) send it farming on map 4.
  TileMap::st().mapID = kMap;
  auto sword = std::make_shared<Item>();
  sword->template_ = std::make_shared<ItemTemplate>();
  sword->template_->type = 1;
  me().arrItemBody[1] = sword;
  questAt(13, 1);
  expectPass(*task, {}, {travel(4, -1)}, -1);
}

}  // namespace
}  // namespace qel::test
