// The soft keys of the personal panel by tab, focus, character and screen (setLCR), the keys that
// refresh them and act (closeItemInfo, closeInfoAndRight, closeInfoAndLeft), the pointer in a
// working-slot grid (workGridPointer) and unchecking the picked player (unselectCharInMap).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "screen/GameScr_nav_support.h"
#include "world/Item.h"
#include "world/Mob.h"
#include "world/NClass.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"

namespace qel::test {
namespace {

using S = GameScrState;

// Checks which soft keys the personal panel offers and what happens when one is used. The fixture
// gives the own character and a second one the same gear at fixed slots, and the own class three
// skills in different states. Table tests then set the screen's state fields, call one screen
// method and compare the resulting keys as caption and action number, together with any requests
// queued. The screen, the own character and the send queue outlive a table row, so the loops set
// or clear what they depend on before the call.
class SoftKeysTest : public NavTest {
 protected:
  void SetUp() override {
    NavTest::SetUp();
    screen();
    // Skill templates of the own class: 0 learnt below its maximum (type 1), 1 learnt at its
    // maximum (type 0), 2 not learnt.
    auto cls = std::make_shared<NClass>();
    // Type 1 goes to template 0 alone. The loop further down learns templates 0 and 1, which
    // leaves index 2 as the skill the character does not have.
    for (int i = 0; i < 3; ++i) {
      auto t = std::make_shared<SkillTemplate>();
      t->id = static_cast<int8_t>(i);
      t->maxPoint = 5;
      t->type = i == 0 ? 1 : 0;
      cls->skillTemplates.push_back(t);
    }
    me().nClass = cls;
    me().vSkill.removeAllElements();
    for (int i = 0; i < 2; ++i) {
      auto skill = std::make_shared<Skill>();
      skill->template_ = cls->skillTemplates[static_cast<size_t>(i)];
      // Skill 0 stands at 2 of 5 points and can still grow; skill 1 stands at 5 of 5.
      skill->point = i == 0 ? 2 : 5;
      me().vSkill.addElement(skill);
    }
    other = std::make_shared<Char>();
    other->charID = 99;
    // Both characters carry identical items, so a difference between an "own" row and an
    // "another's" row comes from whose panel is open and not from the gear.
    for (auto* c : {&me(), other.get()}) {
      // 32 slots make room for two sets of 16. The item at 18 is slot 2 of the second set, and
      // slot 19 stays null for the empty-slot row.
      c->arrItemBody.assign(32, nullptr);
      c->arrItemBody[18] = item(18);
      c->arrItemMounts[2] = item(2);
      c->arrItemViThu[1] = item(1);
      c->arrItemMenhCach[0] = item(0);
    }
    // Drops whatever the setup queued, so that the tests start with an empty queue.
    SendQueue::gI().clear();
  }
  // Sets nothing but indexUI, the number that comes back as the last byte of the details requests.
  static std::shared_ptr<Item> item(int indexUI) {
    auto i = std::make_shared<Item>();
    i->indexUI = indexUI;
    return i;
  }
  // The character viewed when a panel is not the own one. Its id 99 reappears in the large-layout
  // request as the bytes 0, 0, 0, 99.
  std::shared_ptr<Char> other;
};

TEST_F(SoftKeysTest, ThePanelsKeysByTabFocusAndScreen) {
  // "kept" is the marker put on all three keys before the call, so it means setLCR did not touch
  // that key. "none" means the call left no key there.
  const Key kept{"kept", 1}, none{"-", 0};
  // The two Close keys share a caption and differ in their action number alone, so a mix-up shows
  // only in the number.
  const Key close{"Đóng", 11086}, closeAll{"Đóng", 11021};
  // The last two fields have defaults: a row that does not name them expects the details panel to
  // stay open and nothing to be sent.
  struct Row {
    const char* name;
    int tab, page, title, select;
    bool own, wide, large;
    Key left, center, right;
    bool detailsShut = false;  // the details panel closes
    std::vector<Sent> sends = {};
  };
  // Command 42 with the bytes 5 and 18, where 18 is the set offset 16 plus the focused index 2.
  const std::vector<Sent> details5{{42, {5, 18}}};
  // The focus decides between filled and empty: on the equipment tab index 2 gives body slot 18,
  // which holds an item, while index 3 gives slot 19, which is null, so the keys vanish and the
  // details close. The empty mount slot also loses its keys but leaves the details open.
  const Row rows[] = {
      // Bag: the focused bag slot, the title row leaving the left key.
      {"bag item, wide", 0, 0, 1, 0, true, true, false, {"Chọn", 11022}, none, close},
      {"bag item, narrow", 0, 0, 1, 0, true, false, false, {"Chọn", 11022}, {"", 11023}, close},
      {"bag slot empty", 0, 0, 1, 9, true, true, false, {"Sắp xếp", 110221}, none, close, true},
      {"bag on the title row", 0, 0, 0, 0, true, true, false, kept, none, close},
      // Skills.
      {"skill below its maximum",
       1,
       0,
       1,
       0,
       true,
       true,
       false,
       {"Cộng", 14001},
       {"Gán", 11081},
       close},
      {"skill at its maximum, type 0", 1, 0, 1, 1, true, true, false, none, none, close},
      {"skill not learnt", 1, 0, 1, 2, true, true, false, none, none, close},
      {"skills on the title row", 1, 0, 0, 0, true, true, false, none, none, kept},
      {"skills at region 2", 1, 0, 2, 0, true, true, false, kept, none, close},
      // Potential and information.
      {"potential row", 2, 0, 3, 0, true, true, false, {"Cộng", 11084}, {"", 11084}, close},
      {"potential title row", 2, 0, 0, 0, true, true, false, kept, none, close},
      {"information", 3, 0, 1, 0, true, true, false, none, {"Đổi", 110854}, close},
      {"information title row", 3, 0, 0, 0, false, true, false, none, none, kept},
      // Equipment: slot 2 of the second set (16 + 2).
      {"own equipment", 4, 0, 1, 2, true, true, false, {"Chọn", 11082}, {"Xem", 11083}, close},
      {"another's equipment", 4, 0, 1, 2, false, false, false, none, {"Xem", 11083}, closeAll},
      {"own equipment, large layout",
       4,
       0,
       1,
       2,
       true,
       true,
       true,
       {"Chọn", 11082},
       none,
       close,
       false,
       details5},
      {"another's equipment, large layout",
       4,
       0,
       1,
       2,
       false,
       true,
       true,
       none,
       none,
       closeAll,
       false,
       {{94, {0, 0, 0, 99, 18}}}},
      {"empty equipment slot", 4, 0, 1, 3, true, true, false, none, none, close, true},
      // Mounts, pet items and destiny items.
      {"own mount", 5, 0, 1, 2, true, true, false, {"Bỏ ra", 1516}, {"Xem", 1515}, close},
      {"another's mount", 5, 0, 1, 2, false, true, false, none, {"Xem", 1515}, closeAll},
      {"mount, large layout", 5, 0, 1, 2, true, true, true, {"Bỏ ra", 1516}, {"", 1515}, close},
      {"empty mount slot", 5, 0, 1, 1, true, true, false, none, none, close},
      {"mounts title row", 5, 0, 0, 2, true, true, false, none, none, close},
      {"pet item", 6, 0, 1, 1, true, true, false, {"Bỏ ra", 508}, {"Xem", 503}, closeAll},
      {"another's pet item", 6, 0, 1, 1, false, true, false, none, {"Xem", 503}, closeAll},
      {"pet points", 6, 1, 2, 0, true, true, false, {"Cộng", 504}, none, closeAll},
      {"pet skill below its maximum", 6, 2, 1, 0, true, true, false, {"Cộng", 505}, none, closeAll},
      {"pet skill at its maximum", 6, 2, 1, 1, true, true, false, none, none, closeAll},
      {"pet skills at region 2", 6, 2, 2, 1, true, true, false, kept, none, closeAll},
      {"destiny item", 7, 0, 1, 0, true, true, false, {"Bỏ ra", 1518}, {"Xem", 1517}, close},
      {"another's destiny item", 7, 0, 1, 0, false, true, false, none, {"Xem", 1517}, closeAll},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    auto& s = scr();
    // Width is part of the case: the same bag item has no centre key at 320, yet at 240 it gets
    // one with an empty caption.
    setCanvasSize(r.wide ? 320 : 240, 240);
    canvas().isTouchControlLargeScreen = r.large;
    s.isPaintInfoMe = true;
    // Starts open in each row, so that the details panel being closed by setLCR can be seen.
    s.isPaintItemInfo = true;
    s.currentCharViewInfo = r.own ? Char::gIPtr() : other;
    s.indexMenu = r.tab;
    s.biJuuPage = r.page;
    s.indexTitle = r.title;
    // Selects the second equipment set, which turns indexSelect 2 into body slot 18.
    s.indextabTrangbi = 16;
    s.indexSelect = r.select;
    // One marker command on all three keys separates a key left alone from a key cleared; starting
    // from null, the two would look the same.
    screen().left = screen().center = screen().right = std::make_shared<Command>("kept", 1);
    // Cleared right before the call, so that the requests compared below come from this row.
    SendQueue::gI().clear();
    screen().setLCR();
    EXPECT_EQ(keyOf(screen().left), r.left);
    EXPECT_EQ(keyOf(screen().center), r.center);
    EXPECT_EQ(keyOf(screen().right), r.right);
    EXPECT_EQ(s.isPaintItemInfo, !r.detailsShut);
    EXPECT_EQ(sent(), r.sends);
  }
  // The bag's keys and another's Close are the screen's own commands; the others are new.
  scr().currentCharViewInfo = other;
  scr().indexMenu = 0;
  scr().indexTitle = 1;
  scr().indexSelect = 0;
  screen().setLCR();
  // Compares pointers, not captions: a copy of the command with the same caption and number would
  // fail here.
  EXPECT_EQ(screen().left, screen().cmdSelect);
  EXPECT_EQ(screen().right, screen().cmdCloseAll);
  scr().currentCharViewInfo = Char::gIPtr();
  screen().setLCR();
  const auto first = screen().right;
  screen().setLCR();
  // The variable still holds the earlier command, so its memory cannot be reused and unequal
  // pointers prove that a new object was made.
  EXPECT_NE(screen().right, first);
}

// Covers the three methods in the order a player meets them: closing the details refreshes the
// keys, and the other two close and then perform the right or left key.
TEST_F(SoftKeysTest, RefreshingTheKeysThenActingOnOne) {
  auto& s = scr();
  struct Row {
    const char* name;
    bool wide, panel;
    int tab;
    bool clan, detailsOpen;
  };
  // The details survive in two cases, both on the wide screen: tab 0 of the panel and tab 1 of the
  // clan window. The upgrade preview ends in all five.
  const Row rows[] = {
      {"narrow screen", false, true, 0, false, false},
      {"wide, panel tab 0", true, true, 0, false, true},
      {"wide, panel tab 2", true, true, 2, false, false},
      {"wide, clan tab 0", true, false, 0, true, false},
      {"wide, clan tab 1", true, false, 1, true, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Has to come before the flags are set, since it closes the windows the previous row opened.
    screen().resetButton();
    setCanvasSize(r.wide ? 320 : 240, 240);
    s.isPaintInfoMe = r.panel;
    s.isPaintClan = r.clan;
    s.indexMenu = r.tab;
    // Both flags start true, so the checks below see a real change and not a value that was
    // already false.
    s.isPaintItemInfo = s.isUpgradePreview = true;
    screen().closeItemInfo();
    EXPECT_EQ(s.isPaintItemInfo, r.detailsOpen);
    EXPECT_FALSE(s.isUpgradePreview);
  }
  // An item window: its command bar with cmdCloseAll; closeInfoAndRight performs it and closes the
  // shop.
  setCanvasSize(320, 240);
  screen().resetButton();
  s.isPaintWeapon = true;
  s.svTitle = "Tiệm";
  screen().closeItemInfo();
  // Confirms that the right key is the closing command before closeInfoAndRight performs it; the
  // checks after that call depend on it.
  EXPECT_EQ(screen().right, screen().cmdCloseAll);
  screen().closeInfoAndRight();
  EXPECT_FALSE(s.isPaintWeapon);
  EXPECT_EQ(s.svTitle, "");
  EXPECT_EQ(screen().right, screen().cmdFocus);
  // The panel: closeInfoAndLeft performs the left key setLCR gives (Sort on an empty bag slot).
  auto recorder = std::make_shared<RecordingListener>();
  // The recorder takes the place of the command's listener, so the action number is noted and no
  // sort is carried out.
  screen().cmdBagSort->actionListener = recorder;
  s.isPaintInfoMe = true;
  s.currentCharViewInfo = Char::gIPtr();
  s.indexMenu = 0;
  s.indexTitle = 1;
  // Slot 9 is empty, which makes the left key Sort (110221) and not Select (11022).
  s.indexSelect = 9;
  screen().closeInfoAndLeft();
  // Taken off before the next call, so the recorder holds just the one action.
  screen().cmdBagSort->actionListener.reset();
  EXPECT_EQ(recorder->actions, (std::vector<int>{110221}));
  // Without a key neither acts.
  s.indexMenu = 3;
  s.indexTitle = 0;
  // Tab 3 on its title row has no left key, so the method must cope with a null command.
  screen().closeInfoAndLeft();
  EXPECT_FALSE(screen().left);
}

TEST_F(SoftKeysTest, APointerInAWorkingSlotGrid) {
  auto& s = scr();
  struct Row {
    const char* name;
    // A pointer to member lets a row name the window flag to raise, so one loop body serves seven
    // different windows.
    bool S::*window;
    int columns, rows;  // the screen's grid
    int px, py;         // the press, in cells of the grid at (100, 50)
    bool click;
    int gridColumns, gridRows;
    int select, title;  // afterwards; select -5 stays
  };
  // In the first row column 2 of row 1 in a grid 6 wide is slot 1 * 6 + 2 = 8. In the trade,
  // column 2 of row 4 in a grid 3 wide is 4 * 3 + 2 = 14, which ends up as 11. With one screen
  // row, or with no columns, the press still moves the title but selects nothing.
  const Row rows[] = {
      {"column 2, row 1", &S::isPaintUpPearl, 6, 2, 2, 1, true, 6, 4, 8, 1},
      {"past the screen's rows", &S::isPaintUpPearl, 6, 1, 2, 1, true, 6, 4, -5, 1},
      {"the trade's slot 14 is 11", &S::isPaintTrade, 6, 3, 2, 4, true, 3, 5, 11, 1},
      {"no grid width", &S::isPaintSplit, 0, 4, 2, 1, true, 6, 4, -5, 1},
      {"a press not clicked", &S::isPaintConvert, 6, 4, 2, 1, false, 6, 4, -5, 1},
      {"outside the grid", &S::isPaintSocket, 6, 4, 7, 1, true, 6, 4, -5, 0},
      {"not a working-slot window", &S::isPaintBox, 6, 4, 2, 1, true, 6, 4, -5, 0},
      {"quest delivery is none", &S::isPaintDelivery, 6, 4, 2, 1, true, 6, 4, -5, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    screen().resetButton();
    s.*r.window = true;
    s.indexSize = 20;
    s.columns = r.columns;
    s.rows = r.rows;
    // No cell of the grid has a negative number, so -5 afterwards means the selection was not
    // touched.
    s.indexSelect = -5;
    s.indexTitle = 0;
    // A scroll offset other than 0 shows whether the method got as far as resetting the list.
    s.scrMain->cmy = 30;
    screen().left = screen().center = std::make_shared<Command>("kept", 1);
    // Aims 5 pixels inside a 20 pixel cell: column 2, row 1 becomes the point (145, 75).
    pointerDown(100 + r.px * 20 + 5, 50 + r.py * 20 + 5);
    canvas().isPointerClick = r.click;
    screen().workGridPointer(100, 50, 1, r.gridColumns, r.gridRows);
    // For the box and the delivery window the method leaves everything alone. For the others the
    // scroll goes back to 0 even when the press misses the grid.
    const bool acts = r.window != &S::isPaintBox && r.window != &S::isPaintDelivery;
    EXPECT_EQ(s.scrMain->cmy, acts ? 0 : 30);
    EXPECT_EQ(s.indexSelect, r.select);
    EXPECT_EQ(s.indexTitle, r.title);
    // A title still at 0 means the press fell outside the grid, so such a click must not refresh
    // the keys.
    const bool clicked = acts && r.click && r.title == 1;
    if (clicked) {
      // The command bar recomputed: "Đóng" on the right once a slot has the focus; the trade's
      // empty own slot offers the lock.
      const Key right = r.select >= 0 ? Key{"Đóng", 11066} : Key{"Focus", 11001};
      const Key left = r.window == &S::isPaintTrade ? Key{"Khóa G.Dịch", 11032} : Key{"-", 0};
      EXPECT_EQ(keyOf(screen().right), right);
      EXPECT_EQ(keyOf(screen().left), left);
    } else {
      EXPECT_EQ(keyOf(screen().left), (Key{"kept", 1}));
    }
  }
}

// The player and a mob are focused together, so that clearing too much would be noticed.
TEST_F(SoftKeysTest, UncheckingThePickedPlayer) {
  auto& s = scr();
  auto him = std::make_shared<Char>();
  him->charID = 6;
  s.vCharInMap.addElement(him);
  const auto mob = std::make_shared<Mob>();
  me().charFocus = him;
  me().mobFocus = mob;
  Char::st().isManualFocus = true;
  screen().cLastFocusID = 6;
  screen().openCharInMap();
  s.isPaintBox = true;  // another window beside it
  screen().setCharFocusCommand();
  // An assertion that stops the test, because the key is dereferenced just below.
  ASSERT_EQ(keyOf(screen().left), (Key{"Bỏ chọn", 14002}));
  SendQueue::gI().clear();
  screen().left->performAction();
  EXPECT_FALSE(me().charFocus);
  EXPECT_EQ(me().mobFocus, mob);  // only the player focus goes
  EXPECT_FALSE(Char::st().isManualFocus);
  EXPECT_EQ(screen().cLastFocusID, -1);
  // One check for three flags: it fails if either window is still open or the key lock is still
  // set.
  EXPECT_FALSE(s.isPaintCharInMap || s.isPaintBox || screen().windowKeyLock);
  EXPECT_EQ(keyOf(screen().left), (Key{"Menu", 11000}));
  EXPECT_EQ(keyOf(screen().right), (Key{"Focus", 11001}));
  EXPECT_TRUE(sent().empty());
  // Reopened, the first row is focused and offers Select.
  screen().openCharInMap();
  screen().setCharFocusCommand();
  EXPECT_EQ(s.indexRow, 0);
  EXPECT_EQ(keyOf(screen().left), (Key{"Chọn", 14003}));
}

}  // namespace
}  // namespace qel::test
