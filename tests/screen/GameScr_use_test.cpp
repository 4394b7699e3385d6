// Using a bag item: the checks in their order, the lock question and its answer, the travel
// menu and the greeting card, with the bytes each road sends.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/GameCanvas.h"
#include "render/mFont.h"
#include "screen/GameScr_nav_support.h"
#include "ui/Input2Dlg.h"
#include "ui/Menu.h"
#include "ui/MsgDlg.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"

namespace qel::test {
namespace {

// Runs the use action (11026) on one chosen bag slot and compares two results: the requests
// captured while it ran and the dialog or menu it left behind. The fixture fixes the player's
// gender and level and a six-cell bag, so a test varies just the item it puts in the focused slot.
// Where the game asks something first, the test takes the command from the open dialog or menu and
// performs it as a second step. Dialogs, bag and focus are shared static state, so loops that
// reuse them reset them before each case.
struct Spec {
  int id = 1, type = 16, gender = 2, level = 0;
  bool locked = false;
};

std::shared_ptr<Item> makeItem(const Spec& s, int slot) {
  auto i = std::make_shared<Item>();
  i->template_ = std::make_shared<ItemTemplate>(
      static_cast<int16_t>(s.id), static_cast<int8_t>(s.type), static_cast<int8_t>(s.gender), "",
      "", static_cast<int8_t>(s.level), 0, 0, false);
  i->isLock = s.locked;
  // The item carries its own cell number, which has to match the bag index it is stored at, as the
  // expected use request names that cell.
  i->indexUI = slot;
  i->typeUI = 3;
  i->quantity = 1;
  return i;
}

class UseTest : public NavTest {
 protected:
  static constexpr int kSlot = 3;
  void SetUp() override {
    NavTest::SetUp();
    // Gender 1 and level 20 are the values the cases turn on: items of gender 1 or 2 pass and 0 is
    // refused, level 20 passes and 21 is refused.
    me().cgender = 1;
    me().clevel = 20;
    me().arrItemBag.assign(6, nullptr);
    scr().indexSelect = kSlot;
    GameCanvas::st().currentDialog.reset();
  }
  // Writes without a bounds check, so the slot must lie inside the current bag. The returned
  // pointer is the stored item itself, so a change made through it shows in the bag.
  static std::shared_ptr<Item> put(const Spec& s, int slot = kSlot) {
    auto i = makeItem(s, slot);
    me().arrItemBag[static_cast<size_t>(slot)] = i;
    return i;
  }
  static std::vector<Sent> use() {
    return requestsOf([] { screen().actionPerform(11026, {}); });
  }
  // Null when no dialog is open and also when the open one is of another kind, such as the
  // two-field input dialog.
  static const MsgDlg* message() {
    const auto& c = GameCanvas::st();
    return c.currentDialog && c.currentDialog == c.msgdlg ? c.msgdlg.get() : nullptr;
  }
  // The dialog keeps its text already wrapped, so the expected text is broken with the same font
  // and width before comparing: canvas width less both paddings and 40.
  static std::vector<std::string> lines(const std::string& text) {
    const auto& c = GameCanvas::st();
    return mFont::tahoma_7b_white().wrapText(text, c.w - 2 * c.msgdlg->padLeft - 40);
  }
};

TEST_F(UseTest, TheChecksInTheirOrder) {
  const TextTable& t = mResources::t();
  const std::vector<Sent> used{request(11, {kSlot})};
  struct Case {
    const char* name;
    Spec item;
    std::string message;  // empty: no dialog
    std::vector<Sent> sent;
  };
  // The default item passes every check at once, so each row changes only what it tests. Rows
  // failing two checks fix the order: gender 0 with level 21 gives the gender notice alone, and
  // travel item 35 of type 0 gets the lock question before any menu.
  const Case cases[] = {
      {"either gender", {.gender = 2}, "", used},
      {"own gender", {.gender = 1}, "", used},
      {"other gender", {.gender = 0}, t.wrongGenderNotice, {}},
      {"gender and level fail: gender only", {.gender = 0, .level = 21}, t.wrongGenderNotice, {}},
      {"level above", {.level = 21}, t.levelUnmetNotice, {}},
      {"level equal", {.level = 20}, "", used},
      {"locked type 7 at once", {.type = 7, .locked = true}, "", used},
      {"unlocked type 7 asks", {.type = 7}, t.useLocksItemQuestion, {}},
      {"unlocked type 0 asks", {.type = 0}, t.useLocksItemQuestion, {}},
      {"unlocked type 15 asks", {.type = 15}, t.useLocksItemQuestion, {}},
      {"type 16 at once", {.type = 16}, "", used},
      {"type 28 at once", {.type = 28}, "", used},
      {"type 29 asks", {.type = 29}, t.useLocksItemQuestion, {}},
      {"type 33 asks", {.type = 33}, t.useLocksItemQuestion, {}},
      {"type 34 at once", {.type = 34}, "", used},
      {"travel item of type 0 asks first", {.id = 35, .type = 0}, t.useLocksItemQuestion, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A dialog left by the previous row would otherwise be taken for this row's answer.
    GameCanvas::st().currentDialog.reset();
    put(c.item);
    EXPECT_EQ(use(), c.sent);
    if (c.message.empty()) {
      EXPECT_EQ(message(), nullptr);
      continue;
    }
    ASSERT_NE(message(), nullptr);
    EXPECT_EQ(message()->info, lines(c.message));
    if (c.message == t.useLocksItemQuestion) {
      EXPECT_EQ(keyOf(message()->left), Key(t.YES, 11051));
      EXPECT_EQ(keyOf(message()->right), Key(t.NO, 1));
    } else {
      EXPECT_EQ(keyOf(message()->center), Key(t.closeCaption, 1));
    }
  }
}

TEST_F(UseTest, AnEmptySlotOrAnItemWithoutTemplateDoesNothing) {
  EXPECT_TRUE(use().empty());
  // The item stays in its cell and loses only its template, a different case from the null cell
  // tried just before.
  put({})->template_.reset();
  EXPECT_TRUE(use().empty());
  EXPECT_EQ(GameCanvas::st().currentDialog, nullptr);
}

TEST_F(UseTest, YesUsesTheItemAskedAboutWhileItsSlotStillHoldsIt) {
  struct Case {
    const char* name;
    void (*between)(const std::shared_ptr<Item>& asked);
    std::vector<Sent> sent;
  };
  const Case cases[] = {
      {"unchanged", [](const std::shared_ptr<Item>&) {}, {request(11, {kSlot})}},
      {"windows closed, focus back at 0",
       [](const std::shared_ptr<Item>&) {
         // Cell 0 gets a usable item as well, so an answer that followed the focus would send 0
         // instead of 3.
         put({.type = 0}, 0);
         screen().resetButton();
         scr().indexSelect = 0;
       },
       {request(11, {kSlot})}},
      {"bag rebuilt with the same item",
       [](const std::shared_ptr<Item>&) { put({.type = 0}); },
       {request(11, {kSlot})}},
      {"slot emptied", [](const std::shared_ptr<Item>&) { me().arrItemBag[kSlot].reset(); }, {}},
      {"another item arrived", [](const std::shared_ptr<Item>&) { put({.id = 9, .type = 0}); }, {}},
      {"bag shrank", [](const std::shared_ptr<Item>&) { me().arrItemBag.resize(2); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Restores six cells and empties them, since a case may have left a second item behind or
    // changed the bag's size.
    me().arrItemBag.assign(6, nullptr);
    scr().indexSelect = kSlot;
    const auto asked = put({.type = 0});
    ASSERT_TRUE(use().empty());
    ASSERT_NE(message(), nullptr);
    // The command is taken before the change, so its payload still stands for the moment the
    // question was asked.
    const std::shared_ptr<Command> yes = message()->left;
    c.between(asked);
    EXPECT_EQ(requestsOf([&] { screen().actionPerform(yes->idAction, yes->p); }), c.sent);
    // The question closes whether or not the item was still there to use.
    EXPECT_EQ(GameCanvas::st().currentDialog, nullptr);
  }
}

TEST_F(UseTest, TravelMenuDestinations) {
  // Type 20 brings no lock question, so the first use goes straight to the menu.
  put({.id = 37, .type = 20});
  ASSERT_TRUE(use().empty());
  const Menu& menu = *GameCanvas::st().menu;
  ASSERT_TRUE(menu.showMenu);
  const auto& groups = mResources::t().travelPlaceNames;
  std::vector<Key> keys;
  for (int i = 0; i < menu.menuItems->size(); ++i)
    keys.push_back(keyOf(menu.menuItems->elementAt(i)));
  EXPECT_EQ(keys, (std::vector<Key>{{groups[0][0], 11052},
                                    {groups[1][0], 11052},
                                    {groups[2][0], 11052},
                                    {groups[3][0], 11053},
                                    {groups[4][0], 11054}}));
  // The second school, then the third village.
  GameCanvas::st().menu->menuSelectedItem = 1;
  const auto school = menu.menuItems->elementAt(1);
  EXPECT_EQ(requestsOf([&] { screen().actionPerform(school->idAction, school->p); }),
            std::vector<Sent>{request(12, {kSlot, 1})});
  // The village menu counts from row 0 and its destinations follow the three schools: row 2 sends
  // 2 + 3 = 5.
  GameCanvas::st().menu->menuSelectedItem = 2;
  const auto village = menu.menuItems->elementAt(3);
  EXPECT_EQ(requestsOf([&] { screen().actionPerform(110531, village->p); }),
            std::vector<Sent>{request(12, {kSlot, 5})});
}

TEST_F(UseTest, GreetingCardsSendTheirKind) {
  for (int kind : {0, 1}) {
    SCOPED_TRACE(kind);
    put({.id = 514 + kind, .type = 20});
    ASSERT_TRUE(use().empty());
    auto& c = GameCanvas::st();
    Input2Dlg& dlg = *c.input2Dlg;
    ASSERT_EQ(c.currentDialog, c.input2Dlg);
    EXPECT_EQ(keyOf(dlg.left), Key(mResources::t().closeCaption, 8882));
    ASSERT_TRUE(dlg.center);
    EXPECT_EQ(keyOf(dlg.center), Key("Gửi", kind == 0 ? 1608 : 16081));
    EXPECT_EQ(dlg.center->actionListener, c.instance);
    dlg.tfInput->setText("Bình");
    dlg.tfInput2->setText("Chúc mừng");
    // The expected bytes come from calling the service directly with the same texts and kind. Two
    // empty lists would also compare equal, hence the later check for exactly one request with
    // command -21.
    const std::vector<Sent> want =
        requestsOf([&] { Service::gI().ChucTet("Bình", "Chúc mừng", kind); });
    EXPECT_EQ(requestsOf([&] { dlg.center->performAction(); }), want);
    ASSERT_EQ(want.size(), 1u);
    EXPECT_EQ(want[0].command, -21);
  }
}

}  // namespace
}  // namespace qel::test
