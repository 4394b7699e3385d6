// The command bar of the crafting windows, one case table per window over its rules: upgrade
// and breakthrough (with the next-level preview), conversion, stone training, the essence
// upgrade and its count, the four windows with a single slot and a grid, socketing, quest
// delivery, gem polishing and extraction, and the item-making window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "screen/GameScr_cmdbar_support.h"

namespace qel {
namespace {

using namespace test;

// Checks which soft keys the command bar offers for the focused slot of a crafting window, whether
// the details panel stays open and which requests are sent. Each test builds lambdas that put
// items into the shared screen state and passes them as the prepare step of a case table to run(),
// which opens the window by its flag. run() resets flags, focus and panel but not the item slots,
// so a lambda must overwrite the slots its cases depend on. The last argument of run() is the
// right key expected of the table. In the large layout no View key is expected; a shown item's
// details are requested instead.
class CraftingBarTest : public CommandBarTest {};

// Carries neither a field nor an item, so the runner expects a command without an argument that is
// made anew on the second run.
const K kBagView{"Xem", 11114};

// The requests of an item shown from a work window: by its own container first, then by the
// window's type.
std::vector<Sent> asksTwice(int ownType, int windowType, int index) {
  // Order and count both matter, because the runner compares the whole list of sent requests. With
  // both types 3 and index 4 the result is {42, {3, 4}} twice, so a bar that merged the two equal
  // requests would fail the case.
  std::vector<Sent> out = asks(ownType, index);
  for (const Sent& s : asks(windowType, index)) out.push_back(s);
  return out;
}

// One table serves both windows, since the limit is 4 in each: upgrade 3 on slot 1 turns the
// next-level preview on, upgrade 4 offers no key there. An explicit preview value makes the runner
// start from the opposite one, so a bar that leaves the flag alone fails. Cases that leave it out
// expect it to stay false.
TEST_F(CraftingBarTest, UpgradeAndBreakthrough) {
  // The main item in slot 7 of the bag (level 10: its limit is 4; the destiny item's name says
  // 4), a material from slot 8 in grid slot 5.
  auto placed = [](int upgrade, bool material, bool destiny = false, bool main = true) {
    // Captures by value, because the closure runs later, inside run(), when the arguments of
    // placed() are gone.
    return [=] {
      auto& s = scr();
      // Clears a material that an earlier case left in the grid; otherwise the cases without a
      // material would still see one in slot 5.
      s.arrItemUpGrade.assign(18, nullptr);
      // A null main item has to be written too, since the item of the case before would otherwise
      // remain. Only the type and the name differ between the two windows; the template level
      // stays at item()'s default of 10.
      s.itemUpGrade =
          main ? item(900, destiny ? 40 : 0, upgrade, 7, 3, destiny ? "Ngọc Xanh" : "Áo") : nullptr;
      // Grid slot and bag slot differ on purpose: the large layout case focuses grid slot 5 but
      // expects the request {42, {3, 8}}, so the index must come from the item and not from the
      // focus.
      if (material) s.arrItemUpGrade[5] = item(901, 26, 0, 8, 3);
    };
  };
  struct Window {
    bool S::*flag;
    int selectMain, selectMaterial, start;
    bool destiny;
    // kKept demands that the bar leaves the right key it found, here the marker, while kClose
    // demands a Close key in its place.
    K right;
  };
  const Window windows[] = {{&S::isPaintUpGrade, 11098, 11100, 110981, false, kKept},
                            {&S::isPaintDotPha, 11117, 11118, 110982, true, kClose}};
  for (const Window& w : windows) {
    // The start id identifies the window in a failure message, as the struct holds no name.
    SCOPED_TRACE(w.start);
    const bool d = w.destiny;
    const K main{"Chọn", w.selectMain}, material{"Chọn", w.selectMaterial};
    // Start needs both the main item and a material, and shows on an empty grid slot: with upgrade
    // 1 and a material in slot 5, focus on slot 0 gives Start, and removing either item gives no
    // key and closes the panel. Slot 1 shows the main item itself, so its large layout request
    // names bag slot 7, as slot 0 does, and only the preview flag differs.
    run(w.flag,
        // clang-format off
        {
            {"bag item",                             1, 1, 0, false, placed(1, false, d),        {"Chọn", 11102},      kBagView},
            {"bag slot empty",                       1, 1, 2, false, placed(1, false, d)},
            {"first row, nothing placed",            0, 1, 0, false, placed(0, false, d, false), kNone,                kNone,          {}, false},
            {"slot 0",                               0, 1, 0, false, placed(1, false, d),        main,                 {"Xem", 11099}},
            {"slot 0, large layout",                 0, 1, 0, true,  placed(1, false, d),        main,                 kNone,          {}, true,  false, asks(3, 7)},
            {"slot 1 below the limit",               0, 1, 1, false, placed(3, false, d),        kNone,                {"Xem", 110991}},
            {"slot 1 below the limit, large layout", 0, 1, 1, true,  placed(3, false, d),        kNone,                kNone,          {}, true,  true,  asks(3, 7)},
            {"slot 1 at the limit",                  0, 1, 1, false, placed(4, false, d)},
            {"slot 1 at the limit, large layout",    0, 1, 1, true,  placed(4, false, d)},
            {"a material",                           0, 2, 5, false, placed(1, true, d),         material,             {"Xem", 11101}, {}, true,  false},
            {"a material, large layout",             0, 2, 5, true,  placed(1, true, d),         material,             kNone,          {}, true,  false, asks(3, 8)},
            {"empty grid slot, no material",         0, 2, 0, false, placed(1, false, d),        kNone,                kNone,          {}, false, false},
            {"empty grid slot, a material",          0, 2, 0, false, placed(1, true, d),         {"Bắt đầu", w.start}, kNone,          {}, false, false},
            {"a material, nothing to upgrade",       0, 2, 0, false, placed(1, true, d, false),  kNone,                kNone,          {}, false, false},
            {"the title row",                        0, 0, 0, false, placed(1, true, d)},
            {"another tab",                          2, 1, 0, false, placed(1, true, d)},
        },
        // clang-format on
        w.right);
  }
  // The breakthrough window offering nothing on its first row lets the windows after it speak:
  // here the stone split's single slot.
  auto& s = scr();
  // run() leaves the window of its last case open, so the flags are cleared before the two wanted
  // ones are set.
  closeBar();
  s.isPaintDotPha = s.isPaintSplit = true;
  // Upgrade 4 is at the limit, which leaves slot 1 of the breakthrough window without a key.
  placed(4, false, true)();
  // Upgrade 2 reaches the stone split's minimum of 1, so its single slot offers Select; at upgrade
  // 0 it would offer Get out.
  s.itemSplit = item(902, 0, 2, 9, 3);
  s.indexMenu = 0;
  s.indexTitle = 1;
  s.indexSelect = 1;
  screen().updateCommandForUI();
  EXPECT_EQ(keyOf(screen().left), (Key{"Chọn", 11103}));
  // Back on slot 0 the breakthrough window has a key of its own again, and it must win over the
  // split window, which is still open with its item placed.
  s.indexSelect = 0;
  screen().updateCommandForUI();
  EXPECT_EQ(keyOf(screen().left), (Key{"Chọn", 11117}));
}

// The first row holds slots 0 and 1, and the second row's focus 0 stands for the third slot. Start
// appears past the slots once all three are filled; with two of three the same focus gives no key.
// The case with an empty vector checks that the bar copes with slots that were never set up.
TEST_F(CraftingBarTest, Conversion) {
  auto slots = [](int filled) {
    return [filled] {
      auto& s = scr();
      s.arrItemConvert.assign(3, nullptr);
      // Fills from the front, so slots(2) leaves just the third slot empty. Slot i gets bag slot 3
      // + i, which is why the large layout case on slot 1 expects a request for index 4.
      for (int i = 0; i < filled; ++i)
        s.arrItemConvert[static_cast<size_t>(i)] = item(910 + i, 0, 0, 3 + i, 3);
    };
  };
  run(&S::isPaintConvert,
      // clang-format off
      {
          {"bag item",                                1, 1, 0, false, slots(0),                             {"Chọn", 14012},     kBagView},
          {"first row, slot 0",                       0, 1, 0, false, slots(2),                             {"Chọn", 14013},     {"Xem", 14016}},
          {"first row, slot 1, large layout",         0, 1, 1, true,  slots(2),                             {"Chọn", 14013},     kNone, {}, true, {}, asks(3, 4)},
          {"first row, slot 1 empty",                 0, 1, 1, false, slots(1)},
          {"first row, another slot",                 0, 1, 2, false, slots(3),                             kNone,               kNone, {}, false},
          {"second row, filled",                      0, 2, 0, false, slots(3),                             {"Bỏ ra", 140151},   {"Xem", 140161}},
          {"second row, two of three",                0, 2, 0, false, slots(2),                             kNone,               kNone, {}, false},
          {"second row past the slots, two of three", 0, 2, 1, false, slots(2),                             kNone,               kNone, {}, false},
          {"second row past the slots, all three",    0, 2, 1, false, slots(3),                             {"Bắt đầu", 140131}, kNone, {}, false},
          {"no slots",                                0, 2, 1, false, [] { scr().arrItemConvert.clear();}, kNone,               kNone, {}, false},
          {"the title row",                           0, 0, 0, false, slots(3)},
      },
      // clang-format on
      kClose);
}

// The number of stones decides the key on a filled slot: one stone offers Get out, two offer
// Select. Start needs two stones and a focus on no stone; focus 24, one past the last of the 24
// slots, counts as such and must not be read as a slot.
TEST_F(CraftingBarTest, StoneTraining) {
  auto stones = [](int n) {
    return [n] {
      auto& s = scr();
      s.arrItemUpPeal.assign(24, nullptr);
      // Stones go into every second slot, so slot 1 stays empty between the two and can be
      // focused. The second stone sits in slot 2 with bag slot 5, hence the request {42, {3, 5}}.
      for (int i = 0; i < n; ++i)
        s.arrItemUpPeal[static_cast<size_t>(2 * i)] = item(3 + i, 26, 0, 4 + i, 3);
    };
  };
  run(&S::isPaintUpPearl,
      // clang-format off
      {
          {"one stone",                 0, 1, 0,  false, stones(1), {"Bỏ ra", 111071},  {"Xem", 11108}},
          {"one stone, an empty slot",  0, 1, 1,  false, stones(1), kNone,              kNone, {}, false},
          {"two stones",                0, 1, 2,  false, stones(2), {"Chọn", 11107},    {"Xem", 11108}},
          {"two stones, any region",    0, 2, 2,  false, stones(2), {"Chọn", 11107},    {"Xem", 11108}},
          {"two stones, large layout",  0, 1, 2,  true,  stones(2), {"Chọn", 11107},    kNone, {}, true, {}, asks(3, 5)},
          {"two stones, an empty slot", 0, 1, 1,  false, stones(2), {"Bắt đầu", 11062}, kNone, {}, false},
          {"outside the slots",         0, 1, 24, false, stones(2), {"Bắt đầu", 11062}, kNone, {}, false},
          {"bag item",                  1, 1, 0,  false, stones(0), {"Chọn", 11109},    kBagView},
          {"bag slot empty",            1, 1, 2,  false, stones(0), kNone,              kNone, {}, false},
          {"another tab",               2, 1, 0,  false, stones(2)},
      },
      // clang-format on
      kClose);
}

// Nine essences, or three with one stone, turn the key on a filled slot from Get out into the menu
// and allow Start on an empty one. Eight essences do neither. The large layout request carries the
// window's type 43, although the items themselves are made with container 3.
TEST_F(CraftingBarTest, EssenceUpgradeAndItsCount) {
  // Slots given as templates, from slot 0; 455 and 456 the essences, 10 and 11 stones (type 26).
  auto placed = [](std::vector<int> templates) {
    return [templates] {
      auto& s = scr();
      s.arrItemUpPeal.assign(24, nullptr);
      for (size_t i = 0; i < templates.size(); ++i)
        if (templates[i] != 0)
          s.arrItemUpPeal[i] =
              item(templates[i], templates[i] >= 455 ? 27 : 26, 0, static_cast<int>(i), 3);
    };
  };
  // Parentheses give nine equal entries; braces would make a vector of the two numbers 9 and 455.
  const std::vector<int> nine(9, 455), eight(8, 455), nineRare(9, 456);
  // Slots 0 to 2 hold essences, slot 3 is the gap and slot 4 the stone, so focus 4 tests a filled
  // slot and focus 3 an empty one.
  const auto stoneAndThree = placed({455, 455, 455, 0, 10});
  // The two rules part here: with a second stone, filled slot 2 offers Get out instead of the
  // menu, yet empty slot 9 still offers Start.
  const auto twoStonesFirst = placed({10, 10, 455, 455, 455});
  const K menu{"Chọn", 1601}, getOut{"Bỏ ra", 111071}, view{"Xem", 1602};
  const K start{"Bắt đầu", 1600};
  run(&S::isPaintLuyenThach,
      // clang-format off
      {
          {"nine common",                                0, 1, 0,  false, placed(nine),     menu,           view},
          {"nine common, an empty slot",                 0, 1, 12, false, placed(nine),     start,          kNone, {}, false},
          {"nine rare",                                  0, 1, 0,  false, placed(nineRare), menu,           view},
          {"eight common",                               0, 1, 0,  false, placed(eight),    getOut,         view},
          {"eight common, an empty slot",                0, 1, 12, false, placed(eight),    kNone,          kNone, {}, false},
          {"stone 10 and three common",                  0, 1, 4,  false, stoneAndThree,    menu,           view},
          {"stone 10 and three common, an empty slot",   0, 1, 3,  false, stoneAndThree,    start,          kNone, {}, false},
          {"two stones and three common",                0, 1, 2,  false, twoStonesFirst,   getOut,         view},
          {"two stones and three common, an empty slot", 0, 1, 9,  false, twoStonesFirst,   start,          kNone, {}, false},
          {"large layout: details by the window's type", 0, 1, 0,  true,  placed(nine),     menu,           kNone, {}, true, {}, asks(43, 0)},
          {"bag item",                                   1, 1, 0,  false, placed(eight),    {"Chọn", 1603}, kBagView},
          {"bag slot empty",                             1, 1, 2,  false, placed(eight),    kNone,          kNone, {}, false},
      },
      // clang-format on
      kClose);
}

// The windows share the single slot and the grid in the screen state, so one set of cases is built
// per window from its row of ids and levels. Cases that apply to some windows only are appended
// before the table is run.
TEST_F(CraftingBarTest, TheFourWindowsWithASingleSlotAndAGrid) {
  struct Window {
    const char* name;
    bool S::*flag;
    int bagSelect, level;  // the single slot's Select from that upgrade (0: always)
    bool gridGetOut;
    K gridKey;  // offered on the grid from the work item's level
    int gridLevel;
    bool twoRequests;  // the window asks by the item's own container first
  };
  const Window windows[] = {
      {"stone split", &S::isPaintSplit, 11106, 1, false, {"Bắt đầu", 11105}, 1, false},
      {"refine", &S::isPaintTinhLuyen, 11106, 0, true, {"Chọn", 1604}, 0, true},
      {"transfer", &S::isPaintDichChuyen, 1606, 12, false, {"Chọn", 1604}, 12, true},
      {"gem levelling", &S::isPaintLuyenNgoc, 222, 0, true, {"Chọn", 1604}, 0, true},
  };
  for (const Window& w : windows) {
    SCOPED_TRACE(w.name);
    // The work item (bag slot 3) at an upgrade, a grid item (bag slot 5) in grid slot 2.
    auto work = [](int upgrade, bool placed = true) {
      return [=] {
        auto& s = scr();
        // The grid item is placed even when the work item is not, so the cases without a work item
        // test that absence alone.
        s.itemSplit = placed ? item(920, 0, upgrade, 3, 3) : nullptr;
        s.arrItemSplit.assign(24, nullptr);
        s.arrItemSplit[2] = item(921, 0, 0, 5, 3);
      };
    };
    // For the stone split this gives 1 and 0, for the transfer 12 and 11. A window with level 0
    // has no threshold, so any upgrade will do and 5 is used; its below of -1 stays unused because
    // of the level check further down.
    const int up = w.level == 0 ? 5 : w.level, below = w.level - 1;
    // Looked up when a key is checked, not here: each case makes new items, so a pointer taken now
    // would not match the one the command carries.
    const ItemRef workItem = [] { return scr().itemSplit; };
    const ItemRef gridItem = [] { return scr().arrItemSplit[2]; };
    const K viewWork{"Xem", 11104, nullptr, workItem}, viewGrid{"Xem", 11104, nullptr, gridItem};
    // Select must be a new command on each run, while Get out names a field of the screen, so both
    // runs must return that very command.
    const K select{"Chọn", 11103}, rx{"Bỏ ra", 11035, &GameScr::cmdGetOutWork};
    // Both lists name container 3 and index 3, the work item's bag slot; they differ in whether
    // the request is expected once or twice.
    const std::vector<Sent> shown = w.twoRequests ? asksTwice(3, 3, 3) : asks(3, 3);
    // clang-format off
    std::vector<Case> cases = {
        {"bag item",                         1, 1, 0, false, work(up),        {"Chọn", w.bagSelect}, kBagView},
        {"bag slot empty",                   1, 1, 2, false, work(up),        kNone,                 kNone,          {}, false},
        {"the work item",                    0, 1, 0, false, work(up),        select,                viewWork},
        {"the work item, large layout",      0, 1, 0, true,  work(up),        select,                kNone,          {}, true, {}, shown},
        {"no work item",                     0, 1, 0, false, work(up, false), kNone,                 {"Xem", 11104}, {}, false},
        {"no work item, large layout",       0, 1, 0, true,  work(up, false), kNone,                 kNone,          {}, false},
        {"a grid item",                      0, 2, 2, false, work(up),        w.gridKey,             viewGrid},
        {"an empty grid slot",               0, 2, 0, false, work(up),        w.gridKey,             kNone,          {}, false},
        {"an empty grid slot, no work item", 0, 2, 0, false, work(up, false), kNone,                 kNone,          {}, false},
        {"the title row",                    0, 0, 0, false, work(up)},
    };
    // clang-format on
    // The grid's Get out shows while no work item puts the grid's key over it.
    if (w.gridGetOut)
      cases.push_back({"a grid item, no work item",
                       0,
                       2,
                       2,
                       false,
                       work(up, false),
                       {"Bỏ ra", 1605},
                       viewGrid});
    // Below the level the work item can be taken out but not selected, and the grid withholds its
    // key. For the transfer, upgrade 12 gives Select and 11 gives Get out, while View stays in
    // both cases.
    if (w.level > 0) {
      cases.push_back({"the work item below its level", 0, 1, 0, false, work(below), rx, viewWork});
      cases.push_back({"an empty grid slot, the work item below its level",
                       0,
                       2,
                       0,
                       false,
                       work(below),
                       kNone,
                       kNone,
                       {},
                       false});
    }
    run(w.flag, cases, kClose);
  }
}

// Start needs the gem and a material. An empty gem slot beside placed equipment gives no key but
// keeps the panel open, whereas a window with neither of them closes it. The gem and the equipment
// live in the same fields that other crafting windows use, so each case sets both, null included.
TEST_F(CraftingBarTest, Socketing) {
  // The gem (bag slot 3), the equipment (bag slot 4), a material (bag slot 6) in grid slot 4.
  auto placed = [](bool gem, bool equipment, bool material) {
    return [=] {
      auto& s = scr();
      s.itemSplit = gem ? item(930, 34, 0, 3, 3) : nullptr;
      s.itemUpGrade = equipment ? item(931, 1, 0, 4, 3) : nullptr;
      s.arrItemUpGrade.assign(18, nullptr);
      if (material) s.arrItemUpGrade[4] = item(932, 26, 0, 6, 3);
    };
  };
  // onlyEquipment keeps the material in the grid, so the missing gem is the one reason why Start
  // is not offered in its case.
  const auto all = placed(true, true, true), onlyEquipment = placed(false, true, true);
  run(&S::isPaintSocket,
      // clang-format off
      {
          {"bag item",                               1, 1, 0, false, all,                         {"Chọn", 337},    kBagView},
          {"first row, nothing placed",              0, 1, 0, false, placed(false, false, false), kNone,            kNone,          {}, false},
          {"the gem",                                0, 1, 0, false, all,                         {"Chọn", 338},    {"Xem", 335}},
          {"the gem, large layout",                  0, 1, 0, true,  all,                         {"Chọn", 338},    kNone,          {}, true,  false, asksTwice(3, 3, 3)},
          {"only the equipment: the empty gem slot", 0, 1, 0, false, onlyEquipment},
          {"the equipment",                          0, 1, 1, false, onlyEquipment,               {"Chọn", 344},    {"Xem", 336}},
          {"the equipment, large layout",            0, 1, 1, true,  all,                         {"Chọn", 344},    kNone,          {}, true,  false, asksTwice(3, 3, 4)},
          {"a material",                             0, 2, 4, false, all,                         {"Chọn", 345},    {"Xem", 11101}, {}, true,  false},
          {"an empty grid slot",                     0, 2, 0, false, all,                         {"Bắt đầu", 341}, kNone,          {}, false, false},
          {"an empty grid slot, no gem",             0, 2, 0, false, onlyEquipment,               kNone,            kNone,          {}, false, false},
          {"an empty grid slot, no material",        0, 2, 0, false, placed(true, true, false),   kNone,            kNone,          {}, false, false},
      },
      // clang-format on
      kClose);
}

// Delivery treats the first and second regions alike and offers its hand-over key on an empty slot
// once an item is placed; all its window cases expect the preview switched off. Unlike most tables
// here, an empty delivery slot leaves the panel open. The last window's large layout drops the
// bag's View and asks twice for bag slot 0.
TEST_F(CraftingBarTest, QuestDeliveryAndTheGemServices) {
  auto delivery = [](bool one) {
    return [one] {
      auto& s = scr();
      s.arrItemSplit.assign(18, nullptr);
      // Grid slot 3 is focused with the item and slot 0 without it, which separates Select from
      // the hand-over key.
      if (one) s.arrItemSplit[3] = item(940, 50, 0, 7, 3);
    };
  };
  run(&S::isPaintDelivery,
      // clang-format off
      {
          {"an empty window",               0, 1, 0, false, delivery(false), kNone,            kNone,          {}, true, false},
          {"the item",                      0, 1, 3, false, delivery(true),  {"Chọn", 401},    {"Xem", 11101}, {}, true, false},
          {"the item, any region",          0, 2, 3, false, delivery(true),  {"Chọn", 401},    {"Xem", 11101}, {}, true, false},
          {"an empty slot beside the item", 0, 1, 0, false, delivery(true),  {"Giao đồ", 403}, kNone,          {}, true, false},
          {"bag item",                      1, 1, 0, false, delivery(false), {"Chọn", 400},    kBagView},
          {"bag slot empty",                1, 1, 2, false, delivery(false)},
      },
      // clang-format on
      kClose);

  // Refills or empties the single cell for each case, so nothing carries over from the case or
  // window before.
  auto cell = [](bool filled) {
    return [filled] { scr().itemSplit = filled ? item(950, 34, 2, 5, 3) : nullptr; };
  };
  const ItemRef gem = [] { return scr().itemSplit; };
  // Both windows must pass the same table. The large layout case focuses the title row and still
  // expects Select, so the cell answers there too. An empty cell keeps a View key without an item
  // but closes the panel; in the large layout that key goes as well and no request is sent.
  for (bool S::*flag : {&S::isPaintGemRoast, &S::isPaintGemExtract}) {
    run(flag,
        // clang-format off
        {
            {"the cell",                    0, 1, 0, false, cell(true),  {"Chọn", 11103}, {"Xem", 11104, nullptr, gem}},
            {"the cell, large layout",      0, 0, 0, true,  cell(true),  {"Chọn", 11103}, kNone,          {}, true, {}, asksTwice(3, 3, 5)},
            {"an empty cell",               0, 1, 0, false, cell(false), kNone,           {"Xem", 11104}, {}, false},
            {"an empty cell, large layout", 0, 1, 0, true,  cell(false), kNone,           kNone,          {}, false},
            {"bag item",                    1, 1, 0, false, cell(false), {"Chọn", 405},   kBagView},
            {"bag slot empty",              1, 1, 2, false, cell(false), kNone,           kNone,          {}, false},
        },
        // clang-format on
        kClose);
  }

  // The item-making window has no rules: the right key and the bag's View only.
  run(&S::isPaintKhamNgoc,
      {
          {"a slot", 0, 1, 0},
          {"bag item", 1, 1, 0, false, nullptr, kNone, kBagView},
          {"bag item, large layout",
           1,
           1,
           0,
           true,
           nullptr,
           kNone,
           kNone,
           {},
           true,
           {},
           asksTwice(3, 3, 0)},
      },
      kClose);
}

}  // namespace
}  // namespace qel
