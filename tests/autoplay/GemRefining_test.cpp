// The gem refiner: the gem it chooses in both modes, the feed gem, the target level, the 200 ms
// steps, the details of the mode's gem at most once per 2,000 ms, the status line, the menus
// that set it up and the worker pass that runs it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "autoplay/UpkeepFixture.h"
#include "autoplay/tasks/AutoLuyenNgoc.h"
#include "platform/GameError.h"
#include "screen/GameScr_actions.h"
#include "ui/Command.h"
#include "ui/CommandArg.h"
#include "ui/Menu.h"
#include "world/ItemOption.h"
#include "world/ItemOptionTemplate.h"
#include "world/ItemTemplate.h"

namespace qel::test {
namespace {

// Template id shared by the gems that gem() puts in the bag; the tests use template 900 for an
// item that is no gem.
constexpr int kGem = 652;

// The request the refiner is expected to send: a leading 1, then the bag slots of the refined gem
// and of the gem fed into it.
Sent refine(int gem, int feed) {
  return {124, {1, static_cast<uint8_t>(gem), static_cast<uint8_t>(feed)}};
}
// The request for an item's details, a leading 3 and the bag slot.
Sent details(int slot) {
  return {42, {3, static_cast<uint8_t>(slot)}};
}

// The refiner lives in the slot's Code state and works on the bag and the upgrade slot of the game
// screen, so each test starts from mode 0, target +2 and an empty upgrade slot.
class GemRefiningTest : public UpkeepTest {
 protected:
  void SetUp() override {
    UpkeepTest::SetUp();
    refiner().typeLuyen = 0;
    refiner().levelLuyen = 2;
    // A delay of 0 makes the first step due at once.
    refiner().delay = 0;
    // With no earlier ask on record, the first step may ask for details straight away.
    refiner().detailsAsked.reset();
    scr().itemUpGrade = nullptr;
    scr().arrItemUpGrade.clear();
    code().isALuyenNgoc = false;
  }
  static AutoLuyenNgoc& refiner() { return *code().aLuyenNgoc; }
  // A gem of that upgrade at the bag slot, with option 104 at param when given.
  static std::shared_ptr<Item> gem(int slot, int upgrade, int param = -1) {
    auto item = bagItem(slot, tmpl(kGem, ItemTemplate::kGem));
    item->upgrade = upgrade;
    // A param of 0 still adds the option; the default of -1 leaves it out.
    if (param >= 0) {
      item->options = std::make_shared<ItemOptions>();
      auto t = std::make_shared<ItemOptionTemplate>(104, "n", 0);
      item->options->addElement(std::make_shared<ItemOption>(t, param));
    }
    return item;
  }
  // Leaves out the details requests, which a step may send beside its refine, so a row compares
  // refines alone.
  static std::vector<Sent> refines() {
    std::vector<Sent> out;
    for (const Sent& s : sent())
      if (s.command == 124) out.push_back(s);
    return out;
  }
  // One step at the clock's time, the requests it sent.
  std::vector<Sent> step() {
    // Cleared first, so that what is returned belongs to this step and not to an earlier one.
    SendQueue::gI().clear();
    refiner().doAuto();
    return sent();
  }
  static std::vector<std::string> menuCaptions() {
    std::vector<std::string> out;
    const auto& menu = *GameCanvas::st().menu;
    // A menu that is not shown gives an empty list, which no expected caption list equals.
    if (menu.showMenu && menu.menuItems)
      for (const auto& c : menu.menuItems->snapshot()) out.push_back(c->caption);
    return out;
  }
};

// "Slot 1" in the row names is bag index 0. In the row of equal +4 gems, slot 1 ties with slot 0
// at 7 and does not replace it, slot 2 wins with 8, slot 3 loses with 2, and slot 5 holds the
// feed.
TEST_F(GemRefiningTest, EachStepFeedsOneLevelOneGemIntoTheChosenGem) {
  struct Row {
    const char* name;
    int mode, level;
    std::function<void()> arrange;
    std::vector<Sent> want;  // the refine requests of the step
    int chosen;              // bag slot of the gem in the upgrade slot, -1 none
  } rows[] = {
      {"slot 1's gem, the first level-1 gem after it",
       0,
       5,
       [] { gem(0, 3), gem(2, 2), gem(4, 1), gem(6, 1); },
       {refine(0, 4)},
       0},
      {"the chosen gem at level 1 is never its own feed",
       0,
       5,
       [] { gem(0, 1), gem(3, 1); },
       {refine(0, 3)},
       0},
      {"already at the target: nothing", 0, 3, [] { gem(0, 3), gem(1, 1); }, {}, 0},
      {"no feed gem besides it: nothing", 0, 5, [] { gem(0, 1), gem(1, 2); }, {}, 0},
      {"slot 1 holds no gem: nothing",
       0,
       5,
       [] { bagItem(0, tmpl(900, 1)), gem(1, 1), gem(2, 1); },
       {},
       0},
      {"slot 1 empty: nothing", 0, 5, [] { gem(1, 1), gem(2, 1); }, {}, -1},
      {"mode 1: +9 over +10", 1, 10, [] { gem(0, 10), gem(1, 9), gem(2, 1); }, {refine(1, 2)}, 1},
      {"mode 1: only gems at +10 or more", 1, 12, [] { gem(0, 10), gem(1, 11); }, {}, -1},
      {"mode 1: equal +4, the later only with a greater option 104",
       1,
       6,
       [] { gem(0, 4, 7), gem(1, 4, 7), gem(2, 4, 8), gem(3, 4, 2), gem(5, 1); },
       {refine(2, 5)},
       2},
      {"a gem kept in the upgrade slot stays chosen",
       1,
       6,
       [] {
         gem(0, 5), gem(1, 1);
         // The gem at slot 3 lies in the bag and in the upgrade slot at once. A fresh choice in
         // mode 1 would take the +5 at slot 0, so a refine of slot 3 shows that the kept gem was
         // used.
         scr().itemUpGrade = gem(3, 2);
       },
       {refine(3, 1)},
       3},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    me().arrItemBag.assign(20, nullptr);
    // A gem left here by the row before would stay chosen and decide this row too.
    scr().itemUpGrade = nullptr;
    refiner().typeLuyen = r.mode;
    refiner().levelLuyen = r.level;
    // The row before pushed the delay on, and the clock does not move between rows.
    refiner().delay = 0;
    r.arrange();
    // The refiner reports each refine on standard output, so the step runs under capture.
    testing::internal::CaptureStdout();
    step();
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(refines(), r.want);
    const auto& chosen = scr().itemUpGrade;
    // The chosen gem is checked in the idle rows too: a gem already at its target stays in the
    // upgrade slot, while an empty slot 1 leaves none.
    EXPECT_EQ(chosen ? chosen->indexUI : -1, r.chosen);
    if (!r.want.empty()) {
      const Sent& s = r.want[0];
      // The first row prints "3 0 | 1 4": the gem's upgrade and slot, then the feed's level and
      // slot.
      EXPECT_EQ(printed, std::to_string(chosen->upgrade) + " " + std::to_string(s.payload[1]) +
                             " | 1 " + std::to_string(s.payload[2]) + "\n");
      // SetUp empties this list, so its 24 entries come from the steps.
      EXPECT_EQ(scr().arrItemUpGrade.size(), 24u);
    }
  }
}

TEST_F(GemRefiningTest, StepsComeEvery200MsAndDetailsEvery2000) {
  clock->set(10'000);
  // The delay equals the clock, which pins the limit: a step is due at that very millisecond, not
  // one later.
  refiner().delay = 10'000;
  refiner().levelLuyen = 9;
  gem(0, 3);
  // Nothing answers the requests, so no gem is used up or raised and each step asks for the same
  // refine of slot 0 with slot 1.
  for (int k = 1; k <= 6; ++k) gem(k, 1);
  // A step at 10,000: details and a refine; the next at 10,200 at the earliest.
  EXPECT_EQ(step(), (std::vector<Sent>{details(0), refine(0, 1)}));
  // One millisecond short of 10,000 + 200.
  clock->set(10'199);
  EXPECT_TRUE(step().empty());
  clock->set(10'200);
  EXPECT_EQ(step(), std::vector<Sent>{refine(0, 1)});
  // Details again only from 12,000 on.
  for (int64_t t = 10'400; t < 12'000; t += 200) {
    // The eight steps from 10,400 to 11,800 refine without asking for details again.
    clock->set(t);
    EXPECT_EQ(step(), std::vector<Sent>{refine(0, 1)}) << t;
  }
  // Exactly 2,000 ms after the first details, and a step is due as well.
  clock->set(12'000);
  EXPECT_EQ(step(), (std::vector<Sent>{details(0), refine(0, 1)}));
  // A step that refines nothing waits 200 ms too.
  refiner().levelLuyen = 3;
  // The target now equals the gem's +3, so there is nothing to refine, and the details asked at
  // 12,000 are not due again before 14,000.
  clock->set(12'200);
  EXPECT_TRUE(step().empty());
  EXPECT_EQ(refiner().delay, 12'400);
}

TEST_F(GemRefiningTest, TheStatusLineAsksNothing) {
  struct Row {
    const char* name;
    int mode;
    std::function<void()> arrange;
    const char* want;
  } rows[] = {
      {"slot 1's gem", 0, [] { gem(0, 3), gem(1, 7); }, "Auto Luyện Ngọc (Lên +5 | Hiện Tại: +3)"},
      {"the highest", 1, [] { gem(0, 3), gem(1, 7); }, "Auto Luyện Ngọc (Lên +5 | Hiện Tại: +7)"},
      {"slot 1 not a gem", 0, [] { bagItem(0, tmpl(900, 1)); }, "Auto Luyện Ngọc: Không tìm thấy"},
      {"no gem", 1, [] {}, "Auto Luyện Ngọc: Không tìm thấy"},
  };
  // The second row reports +7 although the target is +5: the status line names the highest gem
  // without leaving out those past the target, as the choice of a gem to refine does.
  for (const Row& r : rows) {
    me().arrItemBag.assign(20, nullptr);
    r.arrange();
    refiner().typeLuyen = r.mode;
    refiner().levelLuyen = 5;
    // Emptied after the bag is arranged, so a request found below can only come from toString.
    SendQueue::gI().clear();
    EXPECT_EQ(refiner().toString(), r.want) << r.name;
    EXPECT_TRUE(sent().empty()) << r.name;
  }
}

TEST_F(GemRefiningTest, TheMenusShowAndSetTheSwitchModeAndLevel) {
  // The default is an empty argument, for the menu rows that need none.
  auto run = [](int id, std::any arg = {}) { GameScr::gI().actionPerform(id, arg); };
  run(11000880);
  EXPECT_EQ(menuCaptions(), (std::vector<std::string>{"Bật Auto", "Luyện Ngọc tại ô số 1 trong Túi",
                                                      "Luyện Đến Cấp: 2"}));
  run(11000881);
  EXPECT_TRUE(code().isALuyenNgoc);
  run(11000882);
  EXPECT_EQ(menuCaptions(), (std::vector<std::string>{"Luyện Ngọc tại ô số 1 trong Túi",
                                                      "Luyện Ngọc LV cao nhất trong Túi"}));
  // Running a row's own action and argument, rather than numbers written here, also checks that
  // the menu ties the right argument to each caption.
  const auto modes = GameCanvas::st().menu->menuItems->snapshot();
  run(modes[1]->idAction, modes[1]->p);
  EXPECT_EQ(refiner().typeLuyen, 1);
  run(11000884);
  const auto levels = GameCanvas::st().menu->menuItems->snapshot();
  // Nine rows, one for each level from 2 to 10.
  ASSERT_EQ(levels.size(), 9u);
  EXPECT_EQ(levels.front()->caption, "Cấp 2");
  EXPECT_EQ(levels.back()->caption, "Cấp 10");
  // The rows start at level 2, so index 5 is level 2 + 5 = 7.
  run(levels[5]->idAction, levels[5]->p);
  EXPECT_EQ(refiner().levelLuyen, 7);
  run(11000880);
  EXPECT_EQ(menuCaptions(),
            (std::vector<std::string>{"Tắt Auto", "Luyện Ngọc LV cao nhất trong Túi",
                                      "Luyện Đến Cấp: 7"}));
  // The same action that switched the refiner on switches it off.
  run(11000881);
  EXPECT_FALSE(code().isALuyenNgoc);
  // The mode and level arguments are integers of any width; a text changes nothing.
  run(11000883, std::any(int8_t{0}));
  EXPECT_EQ(refiner().typeLuyen, 0);
  // An argument of the wrong type must fail before anything is stored; the mode stays 0 and the
  // level 7, as checked below.
  EXPECT_THROW(run(11000883, std::any(std::string("1"))), GameError);
  EXPECT_THROW(run(11000885, std::any(std::string("9"))), GameError);
  EXPECT_EQ(refiner().typeLuyen, 0);
  EXPECT_EQ(refiner().levelLuyen, 7);
}

TEST_F(GemRefiningTest, TheWorkerPassRefinesOnlyWhileTheSwitchIsOn) {
  refiner().levelLuyen = 5;
  // A +3 gem below its target of +5 and a feed gem: work is waiting, so in the first pass the
  // switch alone holds it back.
  gem(0, 3), gem(1, 1);
  code().isALuyenNgoc = false;
  SendQueue::gI().clear();
  hub().gemRefining();
  EXPECT_TRUE(refines().empty());
  code().isALuyenNgoc = true;
  hub().gemRefining();
  // The delay is still 0 from SetUp, so the first pass with the switch on refines at once.
  EXPECT_EQ(refines(), std::vector<Sent>{refine(0, 1)});
}

}  // namespace
}  // namespace qel::test
