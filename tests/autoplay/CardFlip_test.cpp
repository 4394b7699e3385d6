// The card-flip task and the reputation task: the card chosen, one action per delay (travel,
// the walk to the NPC, the window, each flip), the ticket check, the end; the reputation
// quest's take, turn-in and cancel by kind and switch, the monster kinds handed to the
// massacre task, its card flip and its status line.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "autoplay/UpkeepFixture.h"
#include "autoplay/tasks/AutoDanhVong.h"
#include "autoplay/tasks/AutoLatHinh.h"
#include "autoplay/tasks/Auto_TanSat.h"
#include "ui/ChatPopup.h"
#include "world/ItemTemplate.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"
#include "world/TaskDanhVong.h"
#include "world/TileMap.h"

namespace qel::test {
namespace {

Sent card(int index) {
  return {-28, {0xB8, static_cast<uint8_t>(index)}};
}
Sent questMenu(int choice) {
  return {29, {0, 2, 1, static_cast<uint8_t>(choice)}};
}

class CardFlipTest : public UpkeepTest {
 protected:
  void SetUp() override {
    UpkeepTest::SetUp();
    clock->set(100'000);
    auto& f = flipper();
    f.delay = 1000;
    f.timeLatThe = 0;
    f.numVeLat = 0;
    f.slot = 0;
    f.doneLoad = false;
    scr().isPaintLatHinh = false;
    TileMap::st().mapID = AutoLatHinh::kMap;
    // Slot 1 is the card-flip NPC's neighbour; the journey is taken, so travel starts nothing.
    onlyNpcs({AutoLatHinh::kNpc, AutoDanhVong::kNpc});
    me().cx = 300, me().cy = 200;
    TileMap::st().journeyBusy = true;
    tickets(10);
  }
  void TearDown() override {
    TileMap::st().journeyBusy = false;
    code().auto_.reset();
    UpkeepTest::TearDown();
  }
  static AutoLatHinh& flipper() { return *code().aLatHinh; }
  static void tickets(int n) {
    me().arrItemBag.assign(20, nullptr);
    if (n > 0) bagItem(5, tmpl(ItemTemplate::kFlipTicket, 20, 0, true), n);
  }
  static std::string bubble() {
    const auto& popup = me().chatPopup;
    std::string text;
    if (popup)
      for (const std::string& s : popup->says) text += s + " ";
    return text;
  }
  static bool bubbleHas(const std::string& what) {
    return bubble().find(what) != std::string::npos;
  }
  std::vector<Sent> pass(Auto& task) {
    SendQueue::gI().clear();
    task.update();
    return sent();
  }
  // The card window laid out: the screen's update sets the mark.
  static void windowShown() {
    scr().popupW = 175;
    GameScr::gI().updateOpenWindows();
  }
};

TEST_F(CardFlipTest, OneActionPerDelayUntilTheFlipsAreDone) {
  auto& f = flipper();
  f.numVeLat = 2;
  f.slot = 9;
  code().auto_ = code().aLatHinh;
  // Far from the NPC with the window closed: the walk, the window, then the flips.
  me().cx = 900;
  me().npcFocus.reset();
  for (const Sent& s : pass(f)) EXPECT_NE(s.command, -28) << "no flip on the walk";
  ASSERT_TRUE(me().npcFocus) << "walking to the NPC";
  EXPECT_EQ(me().npcFocus->template_->npcTemplateId, AutoLatHinh::kNpc);
  EXPECT_EQ(f.timeLatThe, 100'000);
  me().cx = 300;        // arrived
  clock->set(101'000);  // not more than the delay yet
  EXPECT_TRUE(pass(f).empty());
  EXPECT_FALSE(scr().isPaintLatHinh);
  clock->set(101'001);
  EXPECT_TRUE(pass(f).empty());
  EXPECT_TRUE(scr().isPaintLatHinh) << "the window opened";
  clock->set(102'002);
  EXPECT_TRUE(pass(f).empty()) << "not laid out yet: opened again";
  windowShown();
  EXPECT_TRUE(f.doneLoad);
  clock->set(103'003);
  EXPECT_EQ(pass(f), std::vector<Sent>{card(8)});
  EXPECT_EQ(scr().indexCard, 8);
  EXPECT_EQ(f.numVeLat, 1);
  clock->set(104'004);
  EXPECT_EQ(pass(f), std::vector<Sent>{card(8)});
  EXPECT_EQ(f.numVeLat, 0);
  EXPECT_EQ(code().auto_, code().aLatHinh);
  clock->set(105'005);
  EXPECT_TRUE(pass(f).empty());
  EXPECT_EQ(code().auto_, nullptr) << "ends on the pass after the last flip";
}

TEST_F(CardFlipTest, ARandomCardIsAnyOfTheNine) {
  auto& f = flipper();
  f.numVeLat = 10;
  scr().isPaintLatHinh = true;
  windowShown();
  std::set<int> seen;
  for (int k = 0; k < 200 && f.numVeLat > 0; ++k) {
    f.numVeLat = 10;
    clock->advance(1001);
    for (const Sent& s : pass(f)) {
      ASSERT_EQ(s.command, -28);
      seen.insert(s.payload[1]);
    }
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(CardFlipTest, TooFewTicketsOrAnotherMapStopOrTravel) {
  auto& f = flipper();
  code().auto_ = code().aLatHinh;
  f.numVeLat = 3;
  tickets(2);
  EXPECT_TRUE(pass(f).empty());
  EXPECT_TRUE(bubbleHas("Không đủ 3 phiếu may mắn trong hành trang. Dừng Auto")) << bubble();
  EXPECT_EQ(code().auto_, nullptr);
  // Enough tickets on another map: the bubble and the travel.
  tickets(3);
  TileMap::st().mapID = 1;
  clock->advance(1001);
  EXPECT_TRUE(pass(f).empty());
  EXPECT_TRUE(bubbleHas("Di chuyển đếm map Oozaka")) << bubble();
  EXPECT_EQ(f.timeLatThe, Clock::now());
  EXPECT_EQ(f.toString(),
            "Tự động lật hình - Số lượng: 3 - Ô lật: Ngẫu nhiên - Thời gian chờ: 1000");
  f.slot = 4;
  EXPECT_EQ(f.toString(), "Tự động lật hình - Số lượng: 3 - Ô lật: 4 - Thời gian chờ: 1000");
}

class ReputationTest : public CardFlipTest {
 protected:
  void SetUp() override {
    CardFlipTest::SetUp();
    task = std::make_shared<AutoDanhVong>();
    me().countDanhVong = 5;
    me().taskDanhVong.reset();
    me().cHP = me().cMaxHP = 100;
    me().statusMe = 1;
    TileMap::st().mapID = 1;
    code().auto_ = task;
  }
  static void quest(int kind, int count, int require) {
    me().taskDanhVong = std::make_shared<TaskDanhVong>(kind, "", count, require);
  }
  std::shared_ptr<AutoDanhVong> task;
};

TEST_F(ReputationTest, QuestsAreTakenTurnedInOrCancelledByKindAndSwitch) {
  struct Row {
    const char* name;
    int kind, count, require;
    std::function<void(AutoDanhVong&)> set;
    std::vector<Sent> want;
  } rows[] = {
      {"no quest: take one", -1, 0, 0, [](AutoDanhVong&) {}, {questMenu(0)}},
      {"finished: turn it in", 6, 5, 5, [](AutoDanhVong&) {}, {questMenu(1)}},
      {"lucky draw cancelled", 0, 0, 5, [](AutoDanhVong&) {}, {questMenu(2)}},
      {"kind 1, its switch off, the arena's on",
       1,
       0,
       5,
       [](AutoDanhVong& t) { t.huyNVVXMM = false; },
       {questMenu(2)}},
      {"kind 1, both off: it waits",
       1,
       0,
       5,
       [](AutoDanhVong& t) { t.huyNVVXMM = t.huyNVLoiDai = false; },
       {}},
      {"arena cancelled", 2, 0, 5, [](AutoDanhVong&) {}, {questMenu(2)}},
      {"stones cancelled when switched",
       3,
       0,
       5,
       [](AutoDanhVong& t) { t.huyNVLuyenDa = true; },
       {questMenu(2)}},
      {"card flip cancelled when switched",
       4,
       0,
       5,
       [](AutoDanhVong& t) { t.huyNVLatHinh = true; },
       {questMenu(2)}},
      {"belligerence cancelled", 5, 0, 5, [](AutoDanhVong&) {}, {questMenu(2)}},
      {"monsters cancelled when switched",
       7,
       0,
       5,
       [](AutoDanhVong& t) { t.huyNVDanhQuai = true; },
       {questMenu(2)}},
      {"elites cancelled when switched",
       8,
       0,
       5,
       [](AutoDanhVong& t) { t.huyNVDanhTA = true; },
       {questMenu(2)}},
      {"leaders cancelled when switched",
       9,
       0,
       5,
       [](AutoDanhVong& t) { t.huyNVDanhTL = true; },
       {questMenu(2)}},
      {"an unknown kind waits", 12, 0, 5, [](AutoDanhVong&) {}, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    task = std::make_shared<AutoDanhVong>();
    code().auto_ = task;
    r.set(*task);
    if (r.kind >= 0)
      quest(r.kind, r.count, r.require);
    else
      me().taskDanhVong.reset();
    EXPECT_EQ(pass(*task), r.want);
    EXPECT_EQ(code().auto_, task);
  }
}

TEST_F(ReputationTest, OneRequestPerQuestMessageTheDeathRepeatAndTheEnd) {
  // A finished quest on a quest map: the turn-in, then nothing until the next quest message.
  quest(6, 5, 5);
  TileMap::st().mapID = 27;
  EXPECT_EQ(pass(*task), std::vector<Sent>{questMenu(1)});
  EXPECT_EQ(task->delay, Clock::now() + 100);
  clock->advance(100);
  EXPECT_TRUE(pass(*task).empty());
  dispatch(44, peer::PeerWriter().i32(2).i32(5).i32(5).take());  // the count, unchanged
  EXPECT_EQ(pass(*task), std::vector<Sent>{questMenu(1)});
  // No message: sent again 2,000 ms after the last.
  clock->advance(1999);
  EXPECT_TRUE(pass(*task).empty());
  clock->advance(1);
  EXPECT_EQ(pass(*task), std::vector<Sent>{questMenu(1)});
  // Dead, a request unanswered: back to town at once, then at most every 2,000 ms.
  me().cHP = 0;
  clock->advance(100);
  EXPECT_EQ(pass(*task), (std::vector<Sent>{{-9, {}}}));
  clock->advance(1999);
  EXPECT_TRUE(pass(*task).empty());
  clock->advance(1);
  EXPECT_EQ(pass(*task), (std::vector<Sent>{{-9, {}}}));
  me().cHP = 100;
  // The answer: no quest and none left for the day; the task ends.
  dispatch(44, peer::PeerWriter().i32(0).i32(0).take());
  EXPECT_FALSE(me().taskDanhVong);
  clock->advance(2000);
  EXPECT_TRUE(pass(*task).empty());
  EXPECT_EQ(code().auto_, nullptr);
  me().countDanhVong = 20;
  EXPECT_EQ(task->toString(), "Auto Danh Vọng: Bật - 1/20");
}

TEST_F(ReputationTest, MonsterKindsGoToTheMassacreTask) {
  const auto skillTemplate = std::make_shared<SkillTemplate>();  // the massacre task arms with it
  me().myskill = std::make_shared<Skill>();
  me().myskill->template_ = skillTemplate;
  task->mapDanhQuai = 12;
  task->khuDanhQuai = -1;
  Char::st().isADanhQuai = false;
  quest(7, 1, 10);
  // The switch first, the massacre from a pass 100 ms later on.
  EXPECT_TRUE(pass(*task).empty());
  EXPECT_TRUE(Char::st().isADanhQuai);
  EXPECT_EQ(code().auto_, task);
  clock->advance(100);
  pass(*task);
  const auto massacre = std::dynamic_pointer_cast<Auto_TanSat>(code().auto_);
  ASSERT_TRUE(massacre);
  EXPECT_EQ(massacre->mobTemplateId, -1);
  EXPECT_EQ(massacre->mapID, 12);
  EXPECT_EQ(massacre->zoneID, -1);
  EXPECT_TRUE(massacre->isAutoDV);
  EXPECT_EQ(massacre->auto_, task) << "the reputation task waits as its return task";
  EXPECT_EQ(task->mapID, 12);
  // Stones: the refining switches and the massacre of any monster.
  code().auto_ = task;
  Char::st().aLuyenDaValue = 5;
  Char::st().isALuyenDa = Char::st().isAPickYHMS = false;
  quest(3, 0, 5);
  pass(*task);
  EXPECT_EQ(Char::st().aLuyenDaValue, 11);
  EXPECT_TRUE(Char::st().isALuyenDa && Char::st().isAPickYHMS);
  EXPECT_TRUE(std::dynamic_pointer_cast<Auto_TanSat>(code().auto_));
}

TEST_F(ReputationTest, ItsCardFlipUsesTheCardTasksSettings) {
  quest(4, 2, 5);
  tickets(2);
  EXPECT_TRUE(pass(*task).empty());
  EXPECT_TRUE(bubbleHas("Không đủ 3 phiếu may mắn trong hành trang. Dừng Auto")) << bubble();
  EXPECT_EQ(code().auto_, nullptr);
  // With the tickets: on map 72 by the NPC with the window shown, the card task's slot.
  code().auto_ = task;
  tickets(3);
  TileMap::st().mapID = AutoLatHinh::kMap;
  flipper().slot = 2;
  clock->advance(100);
  EXPECT_TRUE(pass(*task).empty());
  EXPECT_TRUE(scr().isPaintLatHinh);
  windowShown();
  clock->advance(100);
  EXPECT_EQ(pass(*task), std::vector<Sent>{card(1)});
  EXPECT_EQ(flipper().numVeLat, 3);
  // The next card after the quest message that counts this one.
  clock->advance(100);
  EXPECT_TRUE(pass(*task).empty());
  dispatch(44, peer::PeerWriter().i32(2).i32(5).i32(3).take());
  EXPECT_EQ(pass(*task), std::vector<Sent>{card(1)});
  EXPECT_EQ(flipper().numVeLat, 2);
}

}  // namespace
}  // namespace qel::test
