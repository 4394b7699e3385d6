// Throwing away, splitting and the consignment sale slot, with the bytes they send.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "autoplay/Code.h"
#include "autoplay/tasks/Auto_MoSL.h"
#include "host/GameCanvas.h"
#include "net/SendQueue.h"
#include "platform/Clock.h"
#include "platform/Slot.h"
#include "screen/GameScr_nav_support.h"
#include "ui/InfoMe.h"
#include "ui/InputDlg.h"
#include "ui/Menu.h"
#include "ui/MsgDlg.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemOption.h"
#include "world/ItemOptionTemplate.h"
#include "world/ItemTemplate.h"

namespace qel::test {
namespace {

// Looks at the notice on display and then through the queue, because a notice raised while another
// is showing has to wait its turn. The whole text must match, so a caller passes the exact string.
bool noticeShown(const std::string& text) {
  const auto& st = InfoMe::st();
  if (st.info && st.info->s == text) return true;
  for (int i = 0; i < st.infoWaitToShow.size(); ++i)
    if (st.infoWaitToShow.elementAt(i)->s == text) return true;
  return false;
}

// Fixture with a small empty bag and the cursor on slot 2. SetUp also clears the sale slot, the
// notices and the dialog, so a test can take whatever it finds there as its own doing.
class BagOpsTest : public NavTest {
 protected:
  void SetUp() override {
    NavTest::SetUp();
    // Five empty slots. put() writes by index and never grows the bag, so a test that needs a
    // higher slot must resize it first.
    me().arrItemBag.assign(5, nullptr);
    scr().indexSelect = 2;
    scr().itemSell.reset();
    InfoMe::st() = InfoMeState();
    GameCanvas::st().currentDialog.reset();
  }
  // Replaces whatever the slot held with a new item of template 7. The returned pointer is the
  // very object in the bag, so a test can change its lock, template or upgrade afterwards and the
  // screen sees it.
  static std::shared_ptr<Item> put(int slot, int quantity = 1) {
    auto i = std::make_shared<Item>();
    i->template_ = std::make_shared<ItemTemplate>(7, 20, 2, "", "", 0, 0, 0, false);
    i->indexUI = slot;
    i->typeUI = 3;
    i->quantity = quantity;
    me().arrItemBag[static_cast<size_t>(slot)] = i;
    return i;
  }
  // Performs a row on the item under the cursor, with an empty argument, and returns what was sent
  // meanwhile. An empty result is how the tests see that a row stayed local or did nothing.
  static std::vector<Sent> act(int id) {
    return requestsOf([&] { screen().actionPerform(id, {}); });
  }
  static GameCanvasState& canvas() { return GameCanvas::st(); }
};

TEST_F(BagOpsTest, ThrowingAway) {
  const std::string& locked = mResources::t().itemLockedNotice;
  EXPECT_TRUE(act(11024).empty());  // an empty slot
  put(2);
  EXPECT_EQ(act(11024), std::vector<Sent>{request(-12, {2})});
  // Has to come before the locked throw: notices stay in the InfoMe state until the next SetUp, so
  // a later check could not tell which throw raised it.
  EXPECT_FALSE(noticeShown(locked));
  // A lock does not stop the throw: the same request goes out, and the locked notice is shown in
  // addition.
  put(2)->isLock = true;
  EXPECT_EQ(act(11024), std::vector<Sent>{request(-12, {2})});
  EXPECT_TRUE(noticeShown(locked));
}

TEST_F(BagOpsTest, SplittingAStack) {
  put(2, 1);
  act(110244);
  // With one unit there is nothing to split off, so the count prompt does not open.
  EXPECT_EQ(canvas().currentDialog, nullptr);  // a single item
  struct Case {
    const char* typed;
    std::vector<Sent> sent;
    bool refused;
  };
  // For a stack of 2 the split must leave at least one unit on both sides, so 1 is accepted while
  // 0 and the full 2 are refused. In the accepted request the slot, 2, is followed by the count as
  // four bytes, high byte first: 0, 0, 0, 1.
  const Case cases[] = {
      {"1", {request(-28, {0xAB, 2, 0, 0, 0, 1})}, false},
      {"2", {}, true},
      {"0", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // A refused count leaves the message dialog current, so it is dropped before the next prompt
    // is opened.
    canvas().currentDialog.reset();
    put(2, 2);
    act(110244);
    ASSERT_EQ(canvas().currentDialog, canvas().inputDlg);
    const std::shared_ptr<Command> ok = canvas().inputDlg->center;
    ASSERT_TRUE(ok);
    EXPECT_EQ(keyOf(ok), Key(mResources::t().OK, 88835));
    EXPECT_EQ(ok->actionListener, canvas().instance);
    // The text goes in after the prompt is open and before its command runs, as the command reads
    // the field at that moment.
    canvas().inputDlg->tfInput->setText(c.typed);
    EXPECT_EQ(requestsOf([&] { ok->performAction(); }), c.sent);
    // The second half of the condition matters when both pointers are null: they would compare
    // equal and pass for a refusal.
    EXPECT_EQ(canvas().currentDialog == canvas().msgdlg && canvas().msgdlg, c.refused);
  }
}

// Row 1503 moves the selected item out of the bag into the sale slot. If the sale slot is taken,
// the two items trade places in one step, and nothing is sent in either case.
TEST_F(BagOpsTest, TheConsignmentSlot) {
  const auto first = put(1);
  const auto second = put(3);
  scr().indexSelect = 1;
  const auto key = screen().left = std::make_shared<Command>("Chọn", 1503);
  EXPECT_TRUE(act(1503).empty());
  EXPECT_EQ(scr().itemSell, first);
  EXPECT_EQ(screen().left, key);
  EXPECT_EQ(me().arrItemBag[1], nullptr);
  scr().indexSelect = 3;
  EXPECT_TRUE(act(1503).empty());
  EXPECT_EQ(scr().itemSell, second);
  // The displaced item returns to slot 1, where it came from, although slot 0 is free as well.
  EXPECT_EQ(me().arrItemBag[1], first);
  EXPECT_EQ(me().arrItemBag[3], nullptr);
  // Locked or expiring: refused, nothing moves.
  for (bool lock : {true, false}) {
    SCOPED_TRACE(lock);
    canvas().currentDialog.reset();
    // A new item on both passes, so the expiring one is not locked too and each flag is shown to
    // refuse by itself.
    const auto refused = put(4);
    (lock ? refused->isLock : refused->isExpires) = true;
    scr().indexSelect = 4;
    EXPECT_TRUE(act(1503).empty());
    EXPECT_EQ(scr().itemSell, second);
    EXPECT_EQ(me().arrItemBag[4], refused);
    EXPECT_EQ(canvas().currentDialog, canvas().msgdlg);
  }
}

TEST_F(BagOpsTest, TheBagItemMenu) {
  const TextTable& t = mResources::t();
  // A key pairs caption and action id. The id is what tells the two sale entries apart, since both
  // read "Bán": 11073 for a single item, 11072 for a stack.
  const Key use(t.useCaption, 11026), all("Mở all", 110261), count("Mở số lượng", 110267),
      split(t.splitCaption, 110244), drop(t.dropCaption, 11024), sort(t.SORT, 110221),
      one("Bán", 11073), stack("Bán", 11072);
  const Key gem("Luyện Ngọc", 11000880), autoUse("Tự Dùng", 110262),
      autoUseOff("Tắt Tự Dùng", 110263), refine("Tự TL", 110264), refineOff("Tắt Tự TL", 110265),
      transfer("Tự Dịch Chuyển", 110266);
  struct Case {
    const char* what;
    int quantity, templateId, refineLevel, upgrade;
    bool inUse, refining;
    std::vector<Key> entries;
  };
  const std::vector<Key> ofAStack{use, autoUse, all, count, split, drop, stack, sort};
  // A refineLevel of -1 means the item gets no refine option. The limits are tested from both
  // sides: level 8 still offers refining and 9 does not, upgrade 12 offers the transfer and 11
  // does not. An item already in the refining list gets the switch-off entry even at level 9, and
  // a refined item at upgrade 12 gets refining in place of the transfer.
  const Case cases[] = {
      {"one item", 1, 7, -1, 0, false, false, {use, autoUse, drop, one, sort}},
      {"a stack of 2", 2, 7, -1, 0, false, false, ofAStack},
      {"a stack of 5", 5, 7, -1, 0, false, false, ofAStack},
      {"gem 652", 1, 652, -1, 0, false, false, {use, autoUse, gem, drop, one, sort}},
      {"gem 653", 1, 653, -1, 0, false, false, {use, autoUse, gem, drop, one, sort}},
      {"gem 655", 1, 655, -1, 0, false, false, {use, autoUse, gem, drop, one, sort}},
      {"651 no gem", 1, 651, -1, 0, false, false, {use, autoUse, drop, one, sort}},
      {"656 no gem", 1, 656, -1, 0, false, false, {use, autoUse, drop, one, sort}},
      {"auto-used", 1, 7, -1, 0, true, false, {use, autoUseOff, drop, one, sort}},
      {"refine level 0", 1, 7, 0, 0, false, false, {use, autoUse, refine, drop, one, sort}},
      {"refine level 8", 1, 7, 8, 0, false, false, {use, autoUse, refine, drop, one, sort}},
      {"refine level 9", 1, 7, 9, 0, false, false, {use, autoUse, drop, one, sort}},
      {"refining", 1, 7, 9, 0, false, true, {use, autoUse, refineOff, drop, one, sort}},
      {"upgrade 12", 1, 7, -1, 12, false, false, {use, autoUse, transfer, drop, one, sort}},
      {"upgrade 11", 1, 7, -1, 11, false, false, {use, autoUse, drop, one, sort}},
      {"upgrade 12 refined", 1, 7, 3, 12, false, false, {use, autoUse, refine, drop, one, sort}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Auto-use is listed by template id and nearly all cases share template 7, so an entry left by
    // "auto-used" would change the menus of the cases after it.
    Code::st().vItemUse.removeAllElements();
    Code::st().vItemTinhLuyen.removeAllElements();
    const auto item = put(2, c.quantity);
    item->template_ = std::make_shared<ItemTemplate>(c.templateId, 20, 2, "", "", 0, 0, 0, false);
    item->upgrade = c.upgrade;
    // Option 85 carries the refine level as its value, and a level of 0 counts as having the
    // option.
    if (c.refineLevel >= 0) {
      item->options = std::make_shared<ItemOptions>();
      auto option = std::make_shared<ItemOptionTemplate>(85, "n", 0);
      item->options->addElement(std::make_shared<ItemOption>(option, c.refineLevel));
    }
    if (c.inUse) Code::addItemUse(c.templateId);
    if (c.refining) Code::st().vItemTinhLuyen.addElement(item);
    EXPECT_TRUE(act(11022).empty());
    ASSERT_TRUE(canvas().menu->showMenu);
    std::vector<Key> entries;
    const auto& items = *canvas().menu->menuItems;
    for (int i = 0; i < items.size(); ++i) entries.push_back(keyOf(items.elementAt(i)));
    EXPECT_EQ(entries, c.entries);
    // Closed by hand, so that the flag seen on the next pass proves that pass opened its own menu.
    canvas().menu->showMenu = false;
  }
  Code::st().vItemUse.removeAllElements();
  Code::st().vItemTinhLuyen.removeAllElements();
  me().arrItemBag[2].reset();
  act(11022);
  EXPECT_FALSE(canvas().menu->showMenu);  // an empty slot
}

// The auto-play rows on the focused bag item: the auto-use list by template, the refining list
// by the item itself, nothing on an empty slot; the transfer with 19 and 20 stones.
TEST_F(BagOpsTest, TheBagMenusAutoPlayRows) {
  auto& code = Code::st();
  code.vItemUse.removeAllElements();
  code.vItemTinhLuyen.removeAllElements();
  // Thirty slots, because the stones further down take slots 10 to 29.
  me().arrItemBag.assign(30, nullptr);
  const auto item = put(2);
  scr().indexSelect = 2;
  // Switched on twice and off once: if the second press added another entry, the template could
  // still be listed after the single removal.
  act(110262);
  act(110262);
  EXPECT_TRUE(Code::isItemInUse(7));
  act(110263);
  EXPECT_FALSE(Code::isItemInUse(7));
  act(110264);
  EXPECT_EQ(code.vItemTinhLuyen.indexOf(item), 0);
  // Another item of the same template is not the listed one.
  const auto twin = put(3);
  twin->template_ = item->template_;
  scr().indexSelect = 3;
  act(110265);
  EXPECT_EQ(code.vItemTinhLuyen.size(), 1);
  scr().indexSelect = 2;
  act(110265);
  EXPECT_EQ(code.vItemTinhLuyen.size(), 0);

  // Empty slot: nothing at all.
  scr().indexSelect = 5;
  for (int id : {110262, 110263, 110264, 110265}) {
    SCOPED_TRACE(id);
    canvas().currentDialog.reset();
    EXPECT_TRUE(act(id).empty());
    EXPECT_FALSE(canvas().currentDialog);
  }
  EXPECT_EQ(code.vItemUse.size(), 0);
  EXPECT_EQ(code.vItemTinhLuyen.size(), 0);

  // The transfer counts the stones of template 454 first: 20 are needed, focused item or not.
  const auto stone = std::make_shared<ItemTemplate>(454, 20, 2, "", "", 0, 0, 0, false);
  struct Transfer {
    int stones, focus;
    bool refused, sent;
  };
  int stones = 0;
  // The order matters, as the stones pile up from one case to the next. With 19 the refusal comes
  // even when the cursor is on empty slot 5, so the count is checked before the item. With 20 the
  // empty slot ends it silently, and slot 2 sends the request.
  for (const Transfer& t : {Transfer{19, 2, true, false}, Transfer{19, 5, true, false},
                            Transfer{20, 5, false, false}, Transfer{20, 2, false, true}}) {
    SCOPED_TRACE(std::to_string(t.stones) + " stones, focus " + std::to_string(t.focus));
    // The counter lives outside the outer loop: the first case fills slots 10 to 28, the second
    // adds none, the third adds slot 29.
    for (; stones < t.stones; ++stones) put(10 + stones)->template_ = stone;
    scr().indexSelect = t.focus;
    canvas().currentDialog.reset();
    const std::vector<Sent> sent = act(110266);
    ASSERT_EQ(sent.size(), t.sent ? 1u : 0u);
    if (t.sent) {
      EXPECT_EQ(sent[0].command, 112);
    }
    std::string shown;
    // The message dialog keeps its old lines, so they are read only while it is the current
    // dialog.
    if (canvas().msgdlg && canvas().currentDialog == canvas().msgdlg)
      for (const std::string& line : canvas().msgdlg->info) shown += line;
    EXPECT_EQ(shown == "Không đủ 20 CTT trong hành trang", t.refused) << shown;
  }
}

// "Mở all" on the manual clock: each run uses its item once per unit, 20 ms apart, with the slot
// lock given up between uses; the runs are stopped and joined before the case ends.
TEST_F(BagOpsTest, OpeningAllOfAStack) {
  constexpr int64_t kWaitMs = 20'000;
  struct Case {
    const char* name;
    int quantity, itemLevel, presses;
    bool bagFull;
    int uses;
    bool refused;
  };
  // Two presses on a stack of 3 still give 3 uses, not 6, because the second press finds a run in
  // progress. A full bag ends the run with no use and no dialog.
  const Case cases[] = {
      {"a stack of 3", 3, 5, 1, false, 3, false},
      {"a stack of 1", 1, 5, 1, false, 1, false},
      {"pressed twice: one run", 3, 5, 2, false, 3, false},
      {"a full bag", 3, 5, 1, true, 0, false},
      {"one level above", 3, 6, 1, false, 0, true},
  };
  me().clevel = 5;
  canvas().currentScreen = scr().instance;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    canvas().currentDialog.reset();
    me().arrItemBag.assign(5, nullptr);
    if (c.bagFull)
      for (int i = 0; i < 5; ++i) put(i);
    // In the full-bag case this replaces the filler in slot 2, so the bag stays full.
    const auto item = put(2, c.quantity);
    item->template_->level = static_cast<int8_t>(c.itemLevel);
    SendQueue::gI().clear();
    // Counted before the presses, so that pauses begun in earlier cases are not taken for those of
    // this run.
    const uint64_t waits = clock->waitsStarted();
    for (int p = 0; p < c.presses; ++p) screen().actionPerform(110261, {});
    {
      // The run needs the slot lock for its uses. Keeping it here would leave the run stuck and
      // the awaits below would run out of time.
      SlotUnlock unlock;
      for (int k = 0; k < c.uses; ++k) {
        ASSERT_TRUE(clock->awaitWaitsStarted(waits + static_cast<uint64_t>(k), kWaitMs)) << k;
        clock->advance(20);
      }
      // Joined while the lock is still given up, so the run can finish. After this the queue no
      // longer changes and can be compared.
      GameScr::joinOpenAll(slot);
    }
    std::vector<Sent> uses(static_cast<size_t>(c.uses), request(11, {2}));
    EXPECT_EQ(sent(), uses);
    const auto& dlg = canvas().msgdlg;
    EXPECT_EQ(canvas().currentDialog == dlg && dlg, c.refused);
    if (c.refused) {
      std::string text;
      for (const std::string& line : dlg->info) text += (text.empty() ? "" : " ") + line;
      EXPECT_EQ(text, "Không thể bán trang bị đã nâng cấp");
      EXPECT_EQ(keyOf(dlg->center), Key("Quy định", 1));
    }
  }
  canvas().currentScreen.reset();
}

// The typed-count opener from the bag menu on the manual clock: its prompt for a stack, none for
// one item; a count of 3 on a stack of 10 uses the item three times, the first at once and the
// next about twice the open speed apart, with the slot lock given up between uses; an empty,
// non-number or below-1 count is refused and uses nothing; a second count while a run opens the
// item starts no second run.
TEST_F(BagOpsTest, OpeningATypedCountOfAStack) {
  constexpr int64_t kWaitMs = 20'000;
  constexpr int64_t kSpeed = 100;
  Auto_MoSL::openSpeed() = kSpeed;
  canvas().currentScreen = scr().instance;
  put(2, 1);
  act(110267);
  EXPECT_FALSE(canvas().currentDialog) << "one item";
  struct Case {
    const char* typed;
    int okPresses;
    std::vector<int64_t> useTimes;  // ms from the OK
  };
  // With a speed of 100, a count of 3 gives uses at 0, 200 and 400 ms. Empty useTimes marks a
  // refused count.
  const Case cases[] = {
      {"3", 1, {0, 2 * kSpeed, 4 * kSpeed}},
      {"1", 1, {0}},
      {"2", 2, {0, 2 * kSpeed}},  // the second OK while the first run opens it
      {"", 1, {}},
      {"abc", 1, {}},
      {"0", 1, {}},
      {"-2", 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.typed + "'");
    canvas().currentDialog.reset();
    me().arrItemBag.assign(5, nullptr);
    const auto item = put(2, 10);
    act(110267);
    ASSERT_EQ(canvas().currentDialog, canvas().inputDlg);
    const std::shared_ptr<Command> ok = canvas().inputDlg->center;
    ASSERT_TRUE(ok);
    EXPECT_EQ(keyOf(ok), Key("Mở", 1102671));
    EXPECT_EQ(canvas().inputDlg->tfInput->inputType, 1);
    SendQueue::gI().clear();
    const uint64_t waits = clock->waitsStarted();
    const int64_t start = Clock::now();
    for (int p = 0; p < c.okPresses; ++p) {
      // The prompt is opened again for the second OK, which falls while the first run is still
      // going. The expected two uses show that it adds none.
      if (p > 0) screen().actionPerform(110267, {});
      canvas().inputDlg->tfInput->setText(c.typed);
      ok->performAction();
    }
    const bool refused = c.useTimes.empty();
    const auto& dlg = canvas().msgdlg;
    EXPECT_EQ(canvas().currentDialog == dlg && dlg, refused);
    if (refused && dlg) {
      std::string text;
      for (const std::string& line : dlg->info) text += (text.empty() ? "" : " ") + line;
      EXPECT_EQ(text, "Giá trị nhập không hợp lệ.");
    }
    std::vector<int64_t> times;
    {
      SlotUnlock unlock;
      // Each use is followed by its pause; each but the last, then by the rest of the open speed.
      size_t seen = 0;
      // A count of 3 has five pauses: two after the first use, two after the second, one after the
      // last. Written as k + 1 < 2n because 2n - 1 would wrap round to a huge unsigned number for
      // the refused cases, where n is 0.
      for (size_t k = 0; k + 1 < 2 * c.useTimes.size(); ++k) {
        ASSERT_TRUE(clock->awaitWaitsStarted(waits + k, kWaitMs)) << k;
        // The run is in a pause here, so requests not seen before were sent at the present clock
        // time. For a count of 3, new ones turn up at k = 0, 2 and 4, which records 0, 200 and
        // 400.
        locked(slot, [&] {
          for (const size_t n = sent().size(); seen < n; ++seen)
            times.push_back(Clock::now() - start);
        });
        // Moved on only after the pause has begun; an earlier step would be lost to the run and
        // shift the recorded times.
        clock->advance(kSpeed);
      }
      GameScr::joinOpenAll(slot);
    }
    EXPECT_EQ(times, c.useTimes);
    EXPECT_EQ(sent(), std::vector<Sent>(c.useTimes.size(), request(11, {2})));
  }
  canvas().currentScreen.reset();
}

}  // namespace
}  // namespace qel::test
