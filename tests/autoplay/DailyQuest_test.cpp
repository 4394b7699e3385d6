// The daily-quest task: its passes in every state, the end of the day's work, and the quota
// answer of the quest giver ending a take-quest wait.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/Auto_NVHN.h"
#include "autoplay/EngineTestSupport.h"
#include "autoplay/LockGame.h"
#include "net/SendQueue.h"
#include "peer/SocialPayloads.h"
#include "screen/GameScr.h"
#include "support/TestSupport.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/Npc.h"
#include "world/TaskOrder.h"
#include "world/TileMap.h"

namespace qel::test {
namespace {

// Sets up one character with the quest giver 20 px away, runs single passes of the daily-quest
// task and checks what each pass sent, said and left behind. The task object belongs to the slot's
// Code, and its day counter and progress flag live in Auto_NVHN's own state, so both carry over
// from one pass to the next unless a test sets them again. A pass works from the map, the order
// the task holds and the character's order list. It runs on a task thread, because taking an order
// waits for the server's answer.
constexpr int kQuestMap = 40, kKillId = 7, kMenuIndex = 4;

class DailyQuestTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    selectSkill();
    mobTemplatesUpTo(kKillId);
    Mob::st().arrMobTemplate[kKillId]->name = "Thỏ";
    scr().vNpc.removeAllElements();
    // menu() expects this number as the third byte of a choice, so the task has to send the
    // screen's offset.
    scr().dailyQuestMenuOffset = kMenuIndex;
    TileMap::st().mapID = 1;
    me().cx = 500;
    me().cy = 300;
    // Four empty slots mean a bag with room; the full-bag row puts an item in all four.
    me().arrItemBag.assign(4, nullptr);
    auto npc = std::make_shared<Npc>();
    npc->template_ = std::make_shared<NpcTemplate>();
    npc->template_->npcTemplateId = Auto_NVHN::kNpc;
    npc->cx = 520;
    npc->cy = 300;
    npc->statusMe = 1;
    scr().vNpc.addElement(npc);
    task = Code::st().nvhn;
    task->resetAuto();
    Code::st().auto_ = task;
    // Cleared last, so that nothing the set-up sent or ran is counted as the work of a pass.
    SendQueue::gI().clear();
    hooks().clear();
  }
  // The order goes into the character's list and comes back as the same pointer, which lets a test
  // check that the task holds this very object. With the default maximum of 5, a count of 2 is
  // unfinished and 5 is done.
  std::shared_ptr<TaskOrder> giveOrder(int count, int maxCount = 5) {
    auto order = std::make_shared<TaskOrder>(0, count, maxCount, "Ngày", "", kKillId, kQuestMap);
    me().taskOrders.addElement(order);
    return order;
  }
  // Keeps the menu choices (command 29) alone, so a row that wants none may still have sent
  // something else.
  static std::vector<Sent> menus() {
    std::vector<Sent> out;
    for (const Sent& s : sent()) {
      if (s.command == 29) out.push_back(s);
    }
    return out;
  }
  // The last byte is the choice: 0 takes an order, 2 hands it in, 3 asks to be sent to its map.
  static Sent menu(int option) {
    return {29, {0, Auto_NVHN::kNpc, kMenuIndex, static_cast<uint8_t>(option)}};
  }
  // One pass of the task on a task thread, its waits ended on the slot clock.
  void pass() {
    ASSERT_TRUE(onTaskThread([this] { task->update(); }));
  }

  std::shared_ptr<Auto_NVHN> task;
};

TEST_F(DailyQuestTest, EachStateSendsItsMenuChoiceOrRunsItsEngineStep) {
  // What the task itself holds, which is separate from the character's list: a listed order the
  // task does not hold yet is what a taking pass picks up.
  enum class Held { none, notDone, done };
  struct Row {
    const char* what;
    int map;
    Held held;
    bool listed;  // the character's order list holds the daily order
    bool bagFull;
    bool progress;  // the order-progress flag is set
    int hp;
    std::vector<Sent> want;
    std::string bubble;
    std::vector<std::string> hooks;  // the engine steps run, in order
    bool orderAfter;                 // the task holds an order after the pass
  } rows[] = {
      {"taking: the order list gives the order",
       1,
       Held::none,
       true,
       false,
       false,
       100,
       {menu(0)},
       "Nhận NV 4/20",
       {},
       true},
      {"taking: no reply, no order",
       27,
       Held::none,
       false,
       false,
       false,
       100,
       {menu(0)},
       "Nhận NV 4/20",
       {},
       false},
      {"sending to the quest's map",
       72,
       Held::notDone,
       true,
       false,
       false,
       100,
       {menu(3)},
       "Đi làm NV 3/20",
       {},
       true},
      {"handing in",
       1,
       Held::done,
       true,
       false,
       false,
       100,
       {menu(2)},
       "Hoàn thành NV 3/20",
       {},
       false},
      {"handing in with a full bag",
       1,
       Held::done,
       true,
       true,
       false,
       100,
       {},
       "Hành trang đầy",
       {},
       true},
      {"hunting",
       kQuestMap,
       Held::notDone,
       true,
       false,
       false,
       100,
       {},
       "",
       {"autoAttack:7:1", "autoPickUpItems:-1"},
       true},
      {"hunting shows the progress",
       kQuestMap,
       Held::notDone,
       true,
       false,
       true,
       100,
       {},
       "Nhiệm vụ 3/20: 2/5 Thỏ",
       {"autoAttack:7:1", "autoPickUpItems:-1"},
       true},
      {"done on the quest map: back to the village",
       kQuestMap,
       Held::done,
       true,
       false,
       false,
       100,
       {},
       "",
       {},
       true},
      {"another map: idle", 41, Held::notDone, true, false, true, 100, {}, "", {}, true},
      {"no order away from school: idle",
       kQuestMap,
       Held::none,
       false,
       false,
       false,
       100,
       {},
       "",
       {},
       false},
      {"dead", 1, Held::none, true, false, false, 0, {}, "", {"handleHoiSinh:0"}, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    me().taskOrders.removeAllElements();
    // Without this, a silent pass would show the bubble of the row before.
    me().chatPopup.reset();
    me().cHP = r.hp;
    me().cx = 500;
    TileMap::st().mapID = static_cast<int16_t>(r.map);
    for (auto& slot : me().arrItemBag) {
      slot = nullptr;
      if (r.bagFull) {
        slot = std::make_shared<Item>();
        slot->template_ = std::make_shared<ItemTemplate>();
      }
    }
    std::shared_ptr<TaskOrder> order;
    // giveOrder always lists the order, so for an unlisted one the next line empties the list
    // again. The order is built whenever the task holds it or the list shows it.
    if (r.held != Held::none || r.listed) order = giveOrder(r.held == Held::done ? 5 : 2);
    if (!r.listed) me().taskOrders.removeAllElements();
    task->dailyOrder = r.held == Held::none ? nullptr : order;
    // Taking announces the next number, 4/20, while sending, hunting and handing in show the
    // current 3/20.
    Auto_NVHN::st().dailyCount = 3;
    Auto_NVHN::st().dailyProgressChanged = r.progress;
    SendQueue::gI().clear();
    hooks().clear();
    pass();
    EXPECT_EQ(menus(), r.want);
    EXPECT_EQ(ownBubble(), r.bubble);
    std::vector<std::string> engine;
    // Other hooks may run too; the rows fix the order of these three kinds of engine step alone.
    for (const std::string& h : hooks()) {
      if (h.starts_with("autoAttack") || h.starts_with("autoPickUp") ||
          h.starts_with("handleHoiSinh"))
        engine.push_back(h);
    }
    EXPECT_EQ(engine, r.hooks);
    EXPECT_EQ(task->dailyOrder != nullptr, r.orderAfter);
    if (r.orderAfter) {
      // Compares pointers: an equal copy of the listed order would not do.
      EXPECT_EQ(task->dailyOrder, order);
    }
    // Shown once by a hunting pass, kept otherwise.
    EXPECT_EQ(Auto_NVHN::st().dailyProgressChanged, r.progress && r.hooks.empty());
    EXPECT_EQ(Code::st().auto_, task);
  }
  // The way back from the quest map asks for the zone list (no zone item, no zone NPC).
  me().cHP = 100;
  TileMap::st().mapID = kQuestMap;
  me().taskOrders.removeAllElements();
  task->dailyOrder = giveOrder(5);
  SendQueue::gI().clear();
  pass();
  ASSERT_FALSE(sent().empty());
  // menus() drops this command, which is why the row for a finished order on the quest map expects
  // no menu choice.
  EXPECT_EQ(sent().front().command, 36);
}

// The quota ends the day above 20, not at it: 20 goes on, 21 ends. The hour ends it at 3,600,000
// ms (60 x 60 x 1000), and one millisecond less does not. At the end the slot's task becomes the
// one stored in auto_, or null when none was stored.
TEST_F(DailyQuestTest, TheDayEndsAtTheQuotaOrAfterAnHourAndHandsBack) {
  auto before = std::make_shared<Auto>();
  struct Row {
    int dailyCount;
    int64_t elapsed;
    bool withReturn;
    bool ends;
  } rows[] = {
      {20, 0, true, false},        {21, 0, true, true},        {21, 0, false, true},
      {3, 3'599'999, true, false}, {3, 3'600'000, true, true}, {3, 3'600'000, false, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.dailyCount) + " after " + std::to_string(r.elapsed));
    task->resetAuto();
    task->auto_ = r.withReturn ? before : nullptr;
    Code::st().auto_ = task;
    Auto_NVHN::st().dailyCount = r.dailyCount;
    me().chatPopup.reset();
    me().taskOrders.removeAllElements();
    task->dailyOrder = giveOrder(2);
    TileMap::st().mapID = 41;  // idle there while the day goes on
    {
      SlotUnlock unlock;
      clock->advance(r.elapsed);
    }
    // A wait still open when the pass begins: ending the day cancels it, while a day that goes on
    // leaves it without an outcome.
    const GateTicket ticket = LockGame::arm(Gate::buy);
    pass();
    if (r.ends) {
      EXPECT_EQ(ownBubble(), "Hoàn thành!");
      EXPECT_EQ(Code::st().auto_, r.withReturn ? before : nullptr);
      EXPECT_EQ(LockGame::outcome(ticket), GateOutcome::cancelled);
    } else {
      EXPECT_EQ(ownBubble(), "");
      EXPECT_EQ(Code::st().auto_, task);
      EXPECT_EQ(LockGame::outcome(ticket), std::nullopt);
    }
    // Rows where the day goes on leave their gate armed, and it must not reach the next row.
    LockGame::resetAllGates();
  }
}

TEST_F(DailyQuestTest, TheQuotaAnswerEndsTheTakeWaitAndThenTheTask) {
  me().npcFocus = scr().vNpc.elementAt(0);
  Auto_NVHN::st().dailyCount = 20;
  // Started without waiting for its end, since the answer has to arrive while the pass is still
  // held in its wait.
  startTaskThread([this] { task->update(); });
  EXPECT_EQ(menus(), std::vector<Sent>{menu(0)});
  EXPECT_EQ(ownBubble(), "Nhận NV 21/20");
  EXPECT_FALSE(taskThreadDone());
  dispatch(38, kit::npcSpeech(Auto_NVHN::kNpc, Auto_NVHN::kQuotaText));
  {
    SlotUnlock unlock;
    // Woken without the clock moving on.
    EXPECT_TRUE(eventually([&] { return taskThreadDone(); }, 20'000));
  }
  finishTaskThread();
  // The count now stands above 20, so the next pass ends the task by the ordinary quota test.
  EXPECT_EQ(Auto_NVHN::st().dailyCount, 21);
  EXPECT_EQ(task->toString(), "Auto Nhiệm vụ hằng ngày: 21/20");
  pass();
  EXPECT_EQ(ownBubble(), "Hoàn thành!");
  EXPECT_EQ(Code::st().auto_, nullptr);
}

// parseNpcAnswer takes the number between the opening and closing text and stores it in the
// current slot's count. The first slot reads 4, the second 9, and the first must still have 4
// afterwards.
TEST_F(DailyQuestTest, EachSlotKeepsItsOwnCount) {
  const std::string open = Auto_NVHN::kCountOpen, close = Auto_NVHN::kCountClose;
  Auto_NVHN::parseNpcAnswer(open + "4" + close);
  int other = -1;
  {
    SlotUnlock unlock;
    Slot second{1};
    finishesWithin(20'000, "the second slot's answer", [&] {
      SlotBinding bind(second);
      SlotScope scope(second);
      Auto_NVHN::parseNpcAnswer(open + "9" + close);
      // Read inside the second slot's scope; after the block, st() means the first slot again.
      other = Auto_NVHN::st().dailyCount;
    });
  }
  EXPECT_EQ(other, 9);
  EXPECT_EQ(Auto_NVHN::st().dailyCount, 4);
  EXPECT_EQ(task->toString(), "Auto Nhiệm vụ hằng ngày: 4/20");
}

}  // namespace
}  // namespace qel::test
