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
#include "world/ItemTemplate.h"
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
    auto& table = Npc::st().arrNpcTemplate;
    table.assign(kNpc + 1, nullptr);
    for (int id : {4, kNpc}) {
      auto t = std::make_shared<NpcTemplate>();
      t->npcTemplateId = id;
      t->menu = {{"Mua"}, {"Nói chuyện", "x"}};
      table[id] = t;
      auto n = std::make_shared<Npc>();
      n->template_ = t;
      n->cx = me().cx + 10;
      n->cy = me().cy;
      n->statusMe = 1;
      scr().vNpc.addElement(n);
    }
    // The guide: NPC 12 on map 5 for every step of quests 0 to 15.
    scr().tasks.assign(16, Bytes(kSteps + 1, kNpc));
    scr().mapTasks.assign(16, Bytes(kSteps + 1, kMap));
    SendQueue::gI().clear();
    hooks().clear();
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
        if (h.rfind(p, 0) == 0) out.push_back(h);
      }
    }
    return out;
  }
  // The slot clock a pass of the task takes, its waits ended 50 ms at a time (a step or a few
  // more on a loaded machine, never less).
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
  static Sent menu(int npc, int row) { return {29, {0, static_cast<uint8_t>(npc), static_cast<uint8_t>(row), 0}}; }
  static Sent answer(int k) { return {47, {kNpc, static_cast<uint8_t>(k)}}; }
  static Sent use(int index) { return {11, {static_cast<uint8_t>(index)}}; }
  static Sent buy() {
    SendQueue::gI().clear();
    Service::gI().buyItem1(9, 0, 3);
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
      {"no record: take at the guide's NPC", false, 1, 0, 0, kMap, true,
       {menu(kNpc, 0), {47, {kNpc, 0}}}, {}, 2000},
      {"at the last step: hand in", true, 1, 4, 5, kMap, true,
       {menu(kNpc, 0), {47, {kNpc, 0}}}, {}, 2000},
      {"hand-in away from the guide's map: only travel", true, 1, 4, 5, 9, true, {},
       {travel(kMap, -2)}, -1},
      {"quest 0 without a talk row: nothing", true, 0, 0, 5, kMap, false, {}, {}, 0},
      {"quest 2 step 0 without item 194: still the wait", true, 2, 0, 5, kMap, true, {}, {},
       2000},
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
    LockGame::fieldBK();
  }
}

}  // namespace
}  // namespace qel::test
