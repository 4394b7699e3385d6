// Selling from the own bag: the soft key, the sell menu, the confirmation and the amount dialog,
// with the bytes each road sends, and nothing sold once the slot no longer holds the item.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/GameCanvas.h"
#include "screen/GameScr_nav_support.h"
#include "ui/InputDlg.h"
#include "ui/Menu.h"
#include "ui/MsgDlg.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"

namespace qel::test {
namespace {

constexpr int kSlot = 2;
// A single piece is sold by the slot byte alone, without an amount.
const Sent kOne = request(14, {kSlot});
// The amount follows the slot as four bytes, high byte first: amount(7) is 2, 0, 0, 0, 7.
Sent amount(int n) {
  return request(14, {kSlot, (n >> 24) & 0xff, (n >> 16) & 0xff, (n >> 8) & 0xff, n & 0xff});
}

// The tests follow the commands the screen builds: one step leaves a command on a soft key, a menu
// entry or a dialog, and run() performs it and returns the requests it queued.
class SaleTest : public NavTest {
 protected:
  void SetUp() override {
    NavTest::SetUp();
    // Five empty slots with the selection on slot 2, the one the sell key and the menu act on.
    me().arrItemBag.assign(5, nullptr);
    scr().indexSelect = kSlot;
    GameCanvas::st().currentDialog.reset();
  }
  // Makes a new Item object on each call and overwrites the slot, so a repeated call gives an
  // equal item at another address. The bag must already be longer than the slot.
  static std::shared_ptr<Item> put(int quantity, int templateId = 7, int slot = kSlot) {
    auto i = std::make_shared<Item>();
    i->template_ = std::make_shared<ItemTemplate>(static_cast<int16_t>(templateId), 20, 2, "", "",
                                                  0, 0, 0, false);
    i->indexUI = slot;
    i->typeUI = 3;
    i->quantity = quantity;
    me().arrItemBag[static_cast<size_t>(slot)] = i;
    return i;
  }
  static std::vector<Sent> run(const std::shared_ptr<Command>& c) {
    // Hands the command's id and argument straight to the screen, whatever listener the command
    // has.
    return requestsOf([&] { screen().actionPerform(c->idAction, c->p); });
  }
  static std::vector<Sent> act(int id) {
    return requestsOf([&] { screen().actionPerform(id, {}); });
  }
  static GameCanvasState& canvas() { return GameCanvas::st(); }
  // A dialog that was never made does not count as open, even when no dialog is current and both
  // pointers are null.
  static bool current(const std::shared_ptr<Dialog>& d) { return d && canvas().currentDialog == d; }
  // The sell key of the focused item, pressed.
  static std::vector<Sent> pressSellKey() {
    // Cleared first, so that a command left from an earlier key cannot be the one pressed.
    screen().left.reset();
    screen().setSellKey();
    return run(screen().left);
  }
  static std::shared_ptr<Command> entry(int i) { return canvas().menu->menuItems->elementAt(i); }
  static void type(const std::string& text) { canvas().inputDlg->tfInput->setText(text); }
};

TEST_F(SaleTest, TheSellKeyBySize) {
  const TextTable& t = mResources::t();
  put(2);
  // A stack of 2 gets the key that opens the menu, 11072; a single item gets 11073, which goes
  // straight to the confirmation.
  screen().setSellKey();
  EXPECT_EQ(keyOf(screen().left), Key(t.SALE, 11072));
  EXPECT_TRUE(pressSellKey().empty());
  ASSERT_TRUE(canvas().menu->showMenu);
  std::vector<Key> keys;
  for (int i = 0; i < 3; ++i) keys.push_back(keyOf(entry(i)));
  EXPECT_EQ(keys, (std::vector<Key>{
                      {t.SALE, 110721}, {t.sellManyCaption, 110722}, {t.sellAllCaption, 110723}}));
  put(1);
  screen().setSellKey();
  EXPECT_EQ(keyOf(screen().left), Key(t.SALE, 11073));
  EXPECT_TRUE(pressSellKey().empty());
  ASSERT_TRUE(current(canvas().msgdlg));
  EXPECT_EQ(keyOf(canvas().msgdlg->left), Key(t.YES, 11061));
  EXPECT_EQ(keyOf(canvas().msgdlg->right), Key(t.NO, 1));
  EXPECT_EQ(run(canvas().msgdlg->left), std::vector<Sent>{kOne});
  // A key made for a single item, pressed after the stack grew to 3.
  screen().setSellKey();
  put(3);
  // The key still carries 11073, but the quantity is read when it is pressed, so 3 pieces lead to
  // the amount dialog.
  EXPECT_TRUE(run(screen().left).empty());
  EXPECT_TRUE(current(canvas().inputDlg));
}

TEST_F(SaleTest, TheMenuEntries) {
  put(7);
  screen().sellMenu();
  // The first and the last entry sell at once, without a confirmation: one piece, or the whole
  // stack with its amount.
  EXPECT_EQ(run(entry(0)), std::vector<Sent>{kOne});
  screen().sellMenu();
  EXPECT_EQ(run(entry(2)), std::vector<Sent>{amount(7)});
}

TEST_F(SaleTest, TheTypedAmount) {
  struct Case {
    const char* text;
    // What accepting the text does to the amount dialog: it stays open, closes without a sale,
    // gives way to a refusal, or gives way to a confirmation.
    enum { stays, closes, refused, asks } after;
    std::vector<Sent> sent;  // after "Có"
  };
  // The stack holds 7. Empty or blank text keeps the dialog; zero, a negative number, letters or a
  // space beside the digit close it. 8 is above the stack and refused, 7 is just allowed, and 1
  // goes out in the short form without an amount.
  const Case cases[] = {
      {"", Case::stays, {}},     {"  ", Case::stays, {}},        {"0", Case::closes, {}},
      {"-3", Case::closes, {}},  {" 5", Case::closes, {}},       {"5 ", Case::closes, {}},
      {"x", Case::closes, {}},   {"8", Case::refused, {}},       {"7", Case::asks, {amount(7)}},
      {"1", Case::asks, {kOne}}, {"2", Case::asks, {amount(2)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    canvas().currentDialog.reset();
    put(7);
    screen().sellMenu();
    EXPECT_TRUE(run(entry(1)).empty());
    ASSERT_TRUE(current(canvas().inputDlg));
    const std::shared_ptr<Command> accept = canvas().inputDlg->center;
    ASSERT_TRUE(accept);
    EXPECT_EQ(accept->idAction, 110562);
    type(c.text);
    // Accepting the amount sends nothing in any of the cases; a sale needs the confirmation after
    // it.
    EXPECT_TRUE(run(accept).empty());
    switch (c.after) {
      case Case::stays: EXPECT_TRUE(current(canvas().inputDlg)); break;
      case Case::closes: EXPECT_EQ(canvas().currentDialog, nullptr); break;
      case Case::refused:
        ASSERT_TRUE(current(canvas().msgdlg));
        // The refusal has no command on the left, so there is nothing to confirm.
        EXPECT_EQ(canvas().msgdlg->left, nullptr);
        break;
      case Case::asks:
        ASSERT_TRUE(current(canvas().msgdlg));
        EXPECT_EQ(canvas().msgdlg->left->idAction, 11058);
        EXPECT_EQ(run(canvas().msgdlg->left), c.sent);
        break;
    }
  }
}

// Between the choice and the sale the slot empties or another item arrives: nothing is sold.
TEST_F(SaleTest, NothingSoldOnceTheSlotChanged) {
  struct Road {
    const char* name;
    int quantity;
    std::function<std::shared_ptr<Command>()> open;  // the command that would sell
  };
  const Road roads[] = {
      {"Bán", 7,
       [] {
         screen().sellMenu();
         return entry(0);
       }},
      {"Bán hết", 7,
       [] {
         screen().sellMenu();
         return entry(2);
       }},
      {"single Có", 1,
       [] {
         // actionSale picks the dialog by quantity: a single item gets the confirmation, the 7 of
         // the next road get the amount dialog first.
         screen().actionSale(me().arrItemBag[kSlot]);
         return canvas().msgdlg->left;
       }},
      {"amount Có", 7,
       [] {
         screen().actionSale(me().arrItemBag[kSlot]);
         type("3");
         run(canvas().inputDlg->center);
         return canvas().msgdlg->left;
       }},
  };
  struct Change {
    const char* name;
    std::function<void()> apply;
    bool sells;
  };
  // The item is recognised by its template, not by its address: a new object with template 7 still
  // sells, one with template 8 does not. In the shrunken bag slot 2 is past the end, so the length
  // must be checked before the slot is read.
  const Change changes[] = {
      {"none", [] {}, true},
      {"rebuilt, same item", [] { put(7); }, true},
      {"emptied", [] { me().arrItemBag[kSlot].reset(); }, false},
      {"another item", [] { put(7, 8); }, false},
      {"bag shrank", [] { me().arrItemBag.resize(1); }, false},
  };
  for (const Road& r : roads) {
    for (const Change& ch : changes) {
      SCOPED_TRACE(testing::Message() << r.name << ", " << ch.name);
      // The last change leaves a bag of one slot; without this, put() would write past its end in
      // the next road.
      me().arrItemBag.assign(5, nullptr);
      put(r.quantity);
      const std::shared_ptr<Command> sell = r.open();
      ASSERT_TRUE(sell);
      ch.apply();
      EXPECT_EQ(run(sell).size(), ch.sells ? 1u : 0u);
    }
  }
  // The typed amount is read again: above the stack by then, nothing is sold.
  me().arrItemBag.assign(5, nullptr);
  put(7);
  const std::shared_ptr<Command> sell = roads[3].open();
  // The confirmation was opened for 3 of 7 pieces; the same item now holds 2, so the command sends
  // nothing and closes the dialog.
  me().arrItemBag[kSlot]->quantity = 2;
  EXPECT_TRUE(run(sell).empty());
  EXPECT_EQ(canvas().currentDialog, nullptr);
}

}  // namespace
}  // namespace qel::test
