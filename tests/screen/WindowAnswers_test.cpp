// The answers of the item windows through the dispatcher: a window's message closed, the typed
// thresholds, the consignment and clan item menus, the clan item's details, the card choice and
// its wait on the manual clock, the start of the gem and refine windows and the info page, the
// bytes of the rows that send at once, and every other row against the operation it hands to.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "peer/PeerBytes.h"
#include "screen/SocialTestSupport.h"
#include "ui/InfoMe.h"
#include "ui/InputDlg.h"
#include "ui/MsgDlg.h"
#include "ui/TField.h"
#include "world/Char_switches.h"
#include "world/Clan.h"
#include "world/Item.h"
#include "world/ItemStands.h"
#include "world/ItemTemplate.h"
#include "world/ItemTemplates.h"

namespace qel {
namespace {

using test::Entries;
using test::request;
using test::Sent;

// Each call builds a new item with a template of its own, so two items with the same id and slot
// are still different pointers. Tests that compare shared pointers rely on this, and changing one
// item's template leaves the others as they were.
std::shared_ptr<Item> itemOf(int templateId, int slot) {
  auto item = std::make_shared<Item>();
  item->template_ = std::make_shared<ItemTemplate>(static_cast<int16_t>(templateId), 0, 0, "Vật",
                                                   "", 0, 0, 0, false);
  item->indexUI = slot;
  return item;
}

// Base for the answer tests. Its set-up runs the base set-up first and then drops the open dialog
// and the clan, so a test starts with neither and lays what it needs itself. The clan test counts
// on this: its first checks are for a character without a clan.
class WindowAnswersTest : public test::SocialTest {
 protected:
  void SetUp() override {
    SocialTest::SetUp();
    canvas().currentDialog.reset();
    Char::st().clan.reset();
  }
  static GameCanvasState& canvas() { return GameCanvas::st(); }
  // True only when the message dialog is the open one and the newest log line contains the
  // invalid-value notice. Both are needed: the log alone could hold a notice whose dialog is
  // already gone, and the dialog alone could show another text. The emptiness check must stay
  // before back().
  static bool refused() {
    const auto& log = canvas().dialogLog;
    return canvas().currentDialog == canvas().msgdlg && !log.empty() &&
           log.back().find(mResources::t().invalidValueNotice) != std::string::npos;
  }
};

// Both threshold rows accept whole numbers from 10 to 90, ends included, and answer anything else
// with a notice while the old value stays.
TEST_F(WindowAnswersTest, TheTypedThresholds) {
  struct Case {
    const char* typed;
    bool stored;
  };
  // 9 and 10, then 90 and 91, sit on either side of the two limits. " 50" is refused although its
  // number is in range: the leading blank alone makes it invalid.
  const Case cases[] = {{"9", false},   {"91", false}, {"", false},  {"ab", false},
                        {" 50", false}, {"10", true},  {"90", true}, {"55", true}};
  CharState& cs = Char::st();
  for (int id : {1511, 1512}) {
    // Action 1511 writes the first field and 1512 the second; the reference lets one loop check
    // both.
    int& value = id == 1511 ? cs.aHpValue : cs.aMpValue;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(id) + " \"" + c.typed + "\"");
      // 33 is a valid threshold that no case types, so a wrong store and a missing store both show
      // up in the comparison below.
      value = 33;
      canvas().dialogLog.clear();
      // The input dialog is opened anew for each case, because a stored value must close it and a
      // refused one must put the message in its place. The text is set after show(), so nothing
      // show() does to the field can replace it.
      canvas().inputDlg->show("?", nullptr, 1);
      canvas().inputDlg->tfInput->text = c.typed;
      EXPECT_TRUE(act(id).empty());
      // std::stoi runs only for the stored cases; for "" or "ab" it would throw.
      EXPECT_EQ(value, c.stored ? std::stoi(c.typed) : 33);
      EXPECT_EQ(refused(), !c.stored);
      EXPECT_EQ(canvas().currentDialog == nullptr, c.stored);
    }
  }
}

// The consignment menu depends on the coins held, the clan item menu on the focused item. The
// steps share the focus, the clan and the details flag, so their order matters.
TEST_F(WindowAnswersTest, TheConsignmentAndClanItemMenusAndTheClanItemDetails) {
  // The sell entry appears from exactly 5,000 coins: 4,999 gives only the take-out entry, 5,000
  // gives both.
  for (auto [coins, menu] : {std::pair{4999, Entries{{"Bỏ ra", 15001, ""}}},
                             std::pair{5000, Entries{{"Bỏ ra", 15001, ""}, {"Bán", 15002, ""}}}}) {
    me().xu = coins;
    EXPECT_EQ(menuOf(1500), menu) << coins;
  }
  // No clan record: no menu and no details.
  scr().indexSelect = 0;
  EXPECT_TRUE(menuOf(1508).empty());
  // Set to true first, so the check after the action proves that it closes the details, not merely
  // that they were never opened.
  scr().isPaintItemInfo = true;
  act(1509);
  EXPECT_FALSE(scr().isPaintItemInfo);

  auto clan = std::make_shared<Clan>();
  // Three kinds of slot: template 281, which offers use; another template, which offers handing
  // out to members; and an empty slot, which has no menu.
  clan->items = {itemOf(281, 0), itemOf(12, 1), nullptr};
  Char::st().clan = clan;
  struct Case {
    int slot;
    Entries menu;
  };
  for (const Case& c : {Case{0, {{"Sử dụng", 15081, ""}}},
                        Case{1, {{"Phát cho Thành viên", 15082, ""}}}, Case{2, {}}}) {
    SCOPED_TRACE(c.slot);
    scr().indexSelect = c.slot;
    EXPECT_EQ(menuOf(1508), c.menu);
  }
  // The list has three slots, so index 3 is one past its end. That throws, unlike the empty slot
  // at index 2, which just gives an empty menu.
  scr().indexSelect = 3;
  EXPECT_THROW(act(1508), GameError);
  EXPECT_THROW(act(1509), GameError);
  scr().indexSelect = 1;
  // Cleared so that the pointer compared below can come only from this action.
  screen().infoItem.reset();
  act(1509);
  EXPECT_EQ(screen().infoItem, clan->items[1]);
  EXPECT_TRUE(scr().isPaintItemInfo);
  // No focus, index -1, is not an error as index 3 is: the details opened by the step before are
  // closed.
  scr().indexSelect = -1;
  act(1509);
  EXPECT_FALSE(scr().isPaintItemInfo);
}

// The start entry is offered at every index tried. The take-out entry comes before it only at slot
// 0, which holds an item; the empty slot 1, index 2 past the end and -1 for no focus give the
// start entry alone, without an error.
TEST_F(WindowAnswersTest, TheSplitMenuOffersGetOutOnlyForAFilledSlot) {
  scr().isPaintSplit = true;
  scr().arrItemSplit = {itemOf(5, 10), nullptr};
  const Entries start = {{"Bắt đầu", 11105, ""}};
  struct Case {
    int slot;
    Entries menu;
  };
  for (const Case& c : {Case{0, {{"Bỏ ra", 1605, ""}, start[0]}}, Case{1, start}, Case{2, start},
                        Case{-1, start}}) {
    SCOPED_TRACE(c.slot);
    scr().indexSelect = c.slot;
    EXPECT_EQ(menuOf(1604), c.menu);
  }
}

// Action 1506 has two paths, chosen by whether a card result is on show. With one it only clears
// the board; with none it sends the choice and opens a wait. The first half leaves the result list
// empty, which puts each turn of the loop on the second path.
TEST_F(WindowAnswersTest, TheCardChoiceAndItsWaitOnTheSlotClock) {
  // A result on show: dropped, no request, a new "Chọn".
  scr().arrItemSprin = {1, 2, 3};
  dispatch(-8, peer::PeerWriter().i32(500).take());  // the yen won
  // The focus card and the details flag get values unlike the cleared state, so the checks below
  // show that the action reset them.
  scr().indexCard = 4;
  scr().isPaintItemInfo = true;
  EXPECT_TRUE(act(1506).empty());
  EXPECT_TRUE(scr().arrItemSprin.empty());
  EXPECT_EQ(scr().cardValue, 0);
  EXPECT_EQ(scr().indexCard, -1);
  EXPECT_FALSE(scr().isPaintItemInfo);
  // The left key carries 1506 again, so the next press makes the actual choice.
  EXPECT_EQ(test::keyOf(screen().left), (test::Key{"Chọn", 1506}));

  // Face down: one request and the wait, closed by the answer or 10,000 ms on.
  struct Case {
    bool answered;
    int64_t waited;
    bool open;
  };
  // The deadline is inclusive: after 9,999 ms the wait is still open, at 10,000 ms it is closed.
  // The third case closes the dialog early, then checks that the old deadline does no harm.
  for (const Case& c :
       {Case{false, 9'999, true}, Case{false, 10'000, false}, Case{true, 10'000, false}}) {
    SCOPED_TRACE(c.waited);
    scr().indexSelect = 7;
    // The second byte is the focused card, 7, which is also kept as the chosen card.
    EXPECT_EQ(act(1506), std::vector<Sent>{request(-28, {0xB8, 7})});
    EXPECT_EQ(scr().indexCard, 7);
    ASSERT_EQ(canvas().currentDialog, canvas().msgdlg);
    // Ending the dialog stands in for the server's answer.
    if (c.answered) GameCanvas::endDlg();
    // An update before the clock moves lets the wait notice that its dialog is gone. It then has
    // no deadline left to apply when the time has passed.
    screen().updateOpenWindows();
    clock->advance(c.waited);
    screen().updateOpenWindows();
    EXPECT_EQ(canvas().currentDialog != nullptr, c.open);
    EXPECT_TRUE(requestsOf([] {}).empty());
    // A question shown after the answer is not closed by the wait's deadline.
    if (c.answered) {
      GameCanvas::startOKDlg("?");
      // Together with the 10,000 ms already waited this is 30,000 ms after the request, far past
      // the deadline, so a wait that was still armed would close the question here.
      clock->advance(20'000);
      screen().updateOpenWindows();
      EXPECT_NE(canvas().currentDialog, nullptr);
    }
    // Closes whatever the case left, the wait itself in the first one, and moves the clock past
    // its deadline so that nothing carries over into the next case.
    GameCanvas::endDlg();
    clock->advance(20'000);
  }
}

// One start action serves five windows. It looks at their open flags in a fixed order and sends
// the request of the first open one; the table below lists them in that order, so reordering its
// rows changes what is tested.
TEST_F(WindowAnswersTest, TheGemAndRefineWindowsStartByTheFirstOpenOne) {
  auto& s = scr();
  s.itemSplit = itemOf(5, 2);
  // Twenty transfer crystals, which the transfer request needs, and a gap.
  s.arrItemSplit = {nullptr};
  // The crystals get slots 3 to 22, next to the main item's slot 2, so no two items share a slot.
  // With the gap in front the list has 21 entries.
  for (int k = 0; k < 20; ++k) s.arrItemSplit.push_back(itemOf(454, 3 + k));
  struct Case {
    bool GameScrState::*open;
    std::function<void(Service&)> request;
  };
  // Each row pairs a window's flag with the service call it must lead to. The last two pass an
  // empty material list although the working slots are full, so the start action must not send
  // those slots for them.
  const Case cases[] = {
      {&GameScrState::isPaintTinhLuyen,
       [&](Service& v) { v.tinhluyen(s.itemSplit, s.arrItemSplit); }},
      {&GameScrState::isPaintDichChuyen,
       [&](Service& v) { v.dichchuyen(s.itemSplit, s.arrItemSplit); }},
      {&GameScrState::isPaintLuyenNgoc,
       [&](Service& v) { v.ngockham(1, nullptr, s.itemSplit, s.arrItemSplit); }},
      {&GameScrState::isPaintGemRoast,
       [&](Service& v) { v.ngockham(2, nullptr, s.itemSplit, {}); }},
      {&GameScrState::isPaintGemExtract,
       [&](Service& v) { v.ngockham(3, nullptr, s.itemSplit, {}); }},
  };
  for (size_t k = 0; k < std::size(cases); ++k) {
    // The assignment also closes the earlier windows. With k = 2 the first two are closed and the
    // last three open, so the third row's request is expected.
    SCOPED_TRACE(k);
    // This window and every later one open: the first decides.
    for (size_t j = 0; j < std::size(cases); ++j) s.*cases[j].open = j >= k;
    // The expected bytes come from calling the service directly, so this test checks which request
    // is chosen and not how it is encoded.
    const std::vector<Sent> expected = requestsOf([&] { cases[k].request(Service::gI()); });
    // Without this check a service call that sent nothing would match an action that did nothing.
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(act(111031), expected);
  }
  // With every flag off there is no window to start, and the action sends nothing.
  for (const Case& c : cases) s.*c.open = false;
  EXPECT_TRUE(act(111031).empty());
}

TEST_F(WindowAnswersTest, AWindowMessageClosesAndTheInfoPageSwitches) {
  GameCanvas::startOKDlg("?");
  // Real commands are put on both soft keys, so the blank keys checked below can only come from
  // closing the message.
  screen().left = std::make_shared<Command>("x", 5);
  screen().center = std::make_shared<Command>("y", 6);
  EXPECT_TRUE(act(2).empty());
  EXPECT_EQ(canvas().currentDialog, nullptr);
  EXPECT_EQ(test::keyOf(screen().left), (test::Key{"-", 0}));
  EXPECT_EQ(test::keyOf(screen().center), (test::Key{"-", 0}));

  scr().scrMain = std::make_shared<Scroll>();
  // The same action switches the page on and then off again. Each time it must also bring the row
  // and the scroll back to the top, which is why they are moved away before each press.
  for (bool page : {true, false}) {
    scr().indexRow = 3;
    scr().scrMain->cmy = scr().scrMain->cmtoY = 30;
    act(110854);
    EXPECT_EQ(scr().isInfoActivityPage, page);
    EXPECT_EQ(scr().indexRow, 0);
    EXPECT_EQ(scr().scrMain->cmy + scr().scrMain->cmtoY, 0);
  }
}

// Checks the exact bytes of rows that send at once. The items are laid once and shared by all
// cases, while the focus and the tab are set back before each one.
TEST_F(WindowAnswersTest, TheWindowRowsQueueTheirBytes) {
  me().arrItemBag.assign(10, nullptr);
  // The stack and the bag's slot 3 are the same object, so the quantity set next is also what the
  // bag holds.
  const auto stack = me().arrItemBag[3] = itemOf(16, 3);
  stack->quantity = 7;
  scr().indexSelect = 3;
  scr().indextabTrangbi = 0;
  // Shop goods at the focused slot of three windows, the book shop open; a box item at slot 3
  // that the box keeps as its slot 4.
  const auto good = [](int typeUI) {
    auto item = itemOf(30 + typeUI, 3);
    item->typeUI = typeUI;
    return ItemArray{nullptr, nullptr, nullptr, item};
  };
  scr().arrItemStore = good(14);
  scr().arrItemBook = good(15);
  scr().arrItemGangTayNu = good(25);
  scr().isPaintStore = true;
  scr().indexMenu = 1;
  // This item belongs to window type 14 while another shop is open, so the rows given it must take
  // the type from the item: they send 14, 3.
  const std::shared_ptr<Item> shopItem = scr().arrItemStore[3];
  // The item lies at index 3 but its own slot number is 4. Row 111101 must send 4, which shows
  // that it uses the item's number and not the focus.
  me().arrItemBox = {nullptr, nullptr, nullptr, itemOf(40, 4)};
  struct Case {
    int id;
    std::function<void()> before;
    std::any arg;
    std::vector<Sent> wire;
  };
  const auto none = [] {};
  // Amounts follow the slot as four bytes, high byte first: row 110723 sends 3 and then 0, 0, 0, 7
  // for the whole stack, while 11058 sends 5 at the end, the typed amount. Row 110821 adds tab
  // offset and focus: 16 + 2 = 18, or 0x12.
  const Case cases[] = {
      {11112, none, {}, {request(-30, {0x96})}},
      {11113, none, {}, {request(17, {3})}},
      {110721, none, stack, {request(14, {3})}},
      {110723, none, stack, {request(14, {3, 0, 0, 0, 7})}},
      {110821,
       [] { scr().indextabTrangbi = 16, scr().indexSelect = 2; },
       {},
       {request(15, {0x12})}},
      {2001, none, {}, {request(-12, {3})}},
      {501, none, {}, {request(108, {3})}},
      {1516, none, {}, {request(108, {3})}},
      {1518, none, {}, {request(120, {3})}},
      {508, none, {}, {request(117, {0, 3})}},
      {1000, none, {}, {request(-28, {0xAE})}},
      {2000, none, {}, {request(-28, {0xB1})}},
      {11087, none, stack, {request(22, {3})}},
      {110851, none, shopItem, {request(13, {14, 3})}},
      {110921, none, shopItem, {request(13, {14, 3})}},
      {111101, none, {}, {request(16, {4})}},
      // The buy rows name their own window, whichever is open.
      {110051, none, {}, {request(13, {25, 3})}},
      {110201, none, {}, {request(13, {14, 3})}},
      {11058,
       [] { canvas().inputDlg->tfInput->text = "5"; },
       stack,
       {request(14, {3, 0, 0, 0, 5})}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Reset before the case's own preparation, because row 110821 moves both the focus and the tab
    // and the rows after it expect slot 3 of tab 0.
    scr().indexSelect = 3;
    scr().indextabTrangbi = 0;
    c.before();
    EXPECT_EQ(act(c.id, c.arg), c.wire);
  }
}

TEST_F(WindowAnswersTest, TheViewRowsShowTheFocusedItemOfTheirWindowType) {
  using Array = std::vector<std::shared_ptr<Item>> GameScrState::*;
  struct Case {
    int id, typeUI;
    Array list;
  };
  // Pairs each view action with its window type and the list it reads. A new row of this kind
  // needs its own list here, because every list in the table is also filled with a decoy.
  const Case cases[] = {
      {11004, 25, &GameScrState::arrItemGangTayNu}, {11007, 24, &GameScrState::arrItemGangTayNam},
      {11009, 23, &GameScrState::arrItemAoNu},      {11011, 22, &GameScrState::arrItemAoNam},
      {11013, 21, &GameScrState::arrItemNonNu},     {11015, 20, &GameScrState::arrItemNonNam},
      {11017, 15, &GameScrState::arrItemBook},      {11019, 14, &GameScrState::arrItemStore},
      {13001, 32, &GameScrState::arrItemFashion},   {14018, 34, &GameScrState::arrItemClanShop},
      {14023, 35, &GameScrState::arrItemElites},
  };
  scr().indexSelect = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Every other window holds an item there too: only the row's own type may be shown.
    for (const Case& o : cases) scr().*o.list = {nullptr, nullptr, itemOf(1, 2)};
    // Same template id and slot as the decoys; only the window type and the pointer differ. The
    // comparison below is by pointer, so showing a decoy fails.
    const auto item = itemOf(1, 2);
    item->typeUI = c.typeUI;
    scr().*c.list = {nullptr, nullptr, item};
    // Cleared because the item shown by the previous case would otherwise still be there if this
    // row did nothing.
    screen().infoItem.reset();
    act(c.id);
    EXPECT_EQ(screen().infoItem, item);
  }
}

// Every dialog answer and item-window row against the operation it hands over to: each row run
// over a laid window fixture leaves the same trace (requests, menu, dialog, soft keys, details,
// slots, opened windows, notices, switches) as the operation called directly with the row's
// arguments, and a trace that the fixture alone does not leave.
class RowOperationsTest : public WindowAnswersTest {
 protected:
  // The bag size is the ten laid items plus twenty free slots. The home slots 20 to 25 given to
  // the working items must stay within the free part.
  static constexpr int kSlot = 3, kBag = 30;
  using List = ItemArray GameScrState::*;

  // Changing the template's type here is harmless to other items, since itemOf gives each one its
  // own template.
  static std::shared_ptr<Item> thing(int templateId, int type, int typeUI, int home) {
    auto item = itemOf(templateId, home);
    item->template_->type = static_cast<int8_t>(type);
    item->typeUI = typeUI;
    return item;
  }
  // A list of n slots with one item at the focused slot.
  static ItemArray holding(size_t n, std::shared_ptr<Item> item) {
    // n must be greater than kSlot, or the write below goes past the end; the smallest list laid
    // has 5 slots.
    ItemArray out(n);
    out[kSlot] = std::move(item);
    return out;
  }
  // Window type to shop list, used to fill every shop in one loop.
  static const std::vector<std::pair<int, List>>& shops() {
    static const std::vector<std::pair<int, List>> all = {
        {2, &GameScrState::arrItemWeapon},      {6, &GameScrState::arrItemStack},
        {7, &GameScrState::arrItemStackLock},   {8, &GameScrState::arrItemGrocery},
        {9, &GameScrState::arrItemGroceryLock}, {14, &GameScrState::arrItemStore},
        {15, &GameScrState::arrItemBook},       {16, &GameScrState::arrItemLien},
        {17, &GameScrState::arrItemNhan},       {18, &GameScrState::arrItemNgocBoi},
        {19, &GameScrState::arrItemPhu},        {20, &GameScrState::arrItemNonNam},
        {21, &GameScrState::arrItemNonNu},      {22, &GameScrState::arrItemAoNam},
        {23, &GameScrState::arrItemAoNu},       {24, &GameScrState::arrItemGangTayNam},
        {25, &GameScrState::arrItemGangTayNu},  {26, &GameScrState::arrItemQuanNam},
        {27, &GameScrState::arrItemQuanNu},     {28, &GameScrState::arrItemGiayNam},
        {29, &GameScrState::arrItemGiayNu},
    };
    return all;
  }

  // The windows' contents: a bag of ten items (the focused one an equipment stack of 7 at +12)
  // and twenty free slots for the working slots' items to go back to, the box, every shop, the
  // working slots, the sale slot, the stands, a viewed player's tabs, the card board; every
  // window closed, no dialog, menu, notice or soft key, every switch off.
  static void lay() {
    // Done before anything is filled, so whatever it resets cannot wipe the contents laid below.
    screen().resetButton();
    auto& s = scr();
    me().arrItemBag.assign(kBag, nullptr);
    for (int k = 0; k < 10; ++k) me().arrItemBag[static_cast<size_t>(k)] = thing(100 + k, 1, 3, k);
    const auto& focused = me().arrItemBag[kSlot];
    focused->quantity = 7;
    focused->upgrade = 12;
    me().arrItemBox = holding(10, thing(400, 1, 4, kSlot));
    // Template id and window type both name the shop: type 14 holds template 514. A row that reads
    // the wrong list therefore leaves a different text in the trace.
    for (const auto& [type, list] : shops())
      s.*list = holding(5, thing(500 + type, 1, type, kSlot));
    // The working items have distinct ids, 300 to 305, and distinct home slots, 20 to 25, all
    // empty in the bag. When one is taken out, the trace shows which item moved and where to.
    s.itemUpGrade = thing(300, 1, 3, 20);
    s.itemSplit = thing(301, 34, 3, 21);
    s.itemSell = thing(302, 1, 3, 22);
    s.arrItemUpGrade = holding(18, thing(303, 1, 3, 23));
    s.arrItemSplit = holding(24, thing(304, 1, 3, 24));
    s.arrItemUpPeal = holding(24, thing(305, 1, 3, 25));
    auto stand = std::make_shared<ItemStands>();
    stand->item = thing(306, 1, 3, 0);
    s.arrItemStands = {nullptr, nullptr, nullptr, stand};
    auto viewed = std::make_shared<Char>();
    viewed->arrItemViThu = holding(5, thing(307, 1, 51, kSlot));
    viewed->arrItemMounts = holding(5, thing(308, 1, 41, kSlot));
    viewed->arrItemMenhCach = holding(5, thing(309, 1, 41, kSlot));
    s.currentCharViewInfo = viewed;
    // The card board holds template ids, not items, so the id at the focused card must be
    // registered for the prize view to have a template to show.
    ItemTemplates::add(std::make_shared<ItemTemplate>(310, 1, 0, "Thẻ", "", 0, 0, 0, false));
    s.arrItemSprin = {0, 0, 0, 310};
    s.indexSelect = kSlot;
    s.indexRow = 5;
    s.isPaintItemInfo = s.isUpgradePreview = false;
    screen().infoItem.reset();
    s.coinTrade = 0;
    me().xu = 1'000'000;
    for (int k = 0; k < switches::kSwitchLines; ++k) *switches::switchAt(k) = false;
    canvas().currentDialog.reset();
    canvas().dialogLog.clear();
    canvas().inputDlg->tfInput->text = "2";
    menu().showMenu = false;
    InfoMe::st().info.reset();
    InfoMe::st().infoWaitToShow.removeAllElements();
    screen().left.reset();
    screen().center.reset();
    screen().right.reset();
  }

  // Items are written as template id, slot and window type: the focused bag item is "103@3/3".
  // Text is used because every run lays new items, so pointers from two runs can never be equal.
  static std::string said(const std::shared_ptr<Item>& item) {
    if (!item) return "-";
    return std::to_string(item->template_ ? item->template_->id : -1) + "@" +
           std::to_string(item->indexUI) + "/" + std::to_string(item->typeUI);
  }
  // The index in the list is written beside the item's own slot, as these can differ: the upgrade
  // materials give " 3:303@23/3". Empty slots are left out.
  static std::string said(const ItemArray& items) {
    std::string out;
    for (size_t k = 0; k < items.size(); ++k)
      if (items[k]) out += " " + std::to_string(k) + ":" + said(items[k]);
    return out;
  }
  // The pointer form of any_cast gives null for another type instead of throwing, so the argument
  // is tried as an item, then as text. Any other value, such as a bool, becomes "?", and no value
  // leaves the argument blank.
  static std::string said(const std::shared_ptr<Command>& c) {
    if (!c) return "-";
    std::string arg;
    if (const auto* item = std::any_cast<std::shared_ptr<Item>>(&c->p))
      arg = said(*item);
    else if (const auto* text = std::any_cast<std::string>(&c->p))
      arg = *text;
    else if (c->p.has_value())
      arg = "?";
    return c->caption + " " + std::to_string(c->idAction) + " " + arg;
  }
  // The first word tells which shared dialog is open, by pointer. The text is found by the
  // dialog's type, and the soft keys are added so that a dialog with the right text but other
  // commands still differs.
  static std::string said(const std::shared_ptr<Dialog>& d) {
    if (!d) return "-";
    std::string out = d == canvas().inputDlg ? "input" : d == canvas().msgdlg ? "message" : "other";
    if (auto msg = std::dynamic_pointer_cast<MsgDlg>(d))
      for (const auto& line : msg->info) out += " " + line;
    if (auto in = std::dynamic_pointer_cast<InputDlg>(d))
      for (const auto& line : in->info) out += " " + line;
    return out + " [" + said(d->left) + "|" + said(d->center) + "|" + said(d->right) + "]";
  }

  // What the rows may change, one line each.
  static std::vector<std::string> trace(const std::vector<Sent>& sent) {
    const auto& s = scr();
    std::vector<std::string> out;
    std::string line = "sent";
    for (const Sent& r : sent) {
      std::ostringstream os;
      os << r;
      line += " " + os.str();
    }
    out.push_back(line);
    line = "menu";
    // The laying only hides the menu and may leave old entries in it, so entries count only while
    // the menu is shown.
    if (menu().showMenu && menu().menuItems)
      for (const auto& c : menu().menuItems->snapshot()) line += " {" + said(c) + "}";
    out.push_back(line);
    out.push_back("dialog " + said(canvas().currentDialog));
    out.push_back("keys " + said(screen().left) + " | " + said(screen().center) + " | " +
                  said(screen().right));
    out.push_back("details " + std::string(s.isPaintItemInfo ? said(screen().infoItem) : "off") +
                  (s.isUpgradePreview ? " upgrade" : ""));
    out.push_back("bag" + said(me().arrItemBag));
    out.push_back("work " + said(s.itemUpGrade) + " " + said(s.itemSplit) + " " + said(s.itemSell) +
                  " |" + said(s.arrItemUpGrade) + " |" + said(s.arrItemSplit) + " |" +
                  said(s.arrItemUpPeal));
    // The flags print as digits; the fixture alone gives "open 000 coins 0/1000000".
    out.push_back("open " + std::to_string(s.isPaintSocket) + std::to_string(s.isPaintEliteShop) +
                  std::to_string(s.isPaintAuctionBuy) + " coins " + std::to_string(s.coinTrade) +
                  "/" + std::to_string(me().xu));
    line = "notices";
    if (InfoMe::st().info) line += " " + InfoMe::st().info->s;
    for (const auto& n : InfoMe::st().infoWaitToShow.snapshot()) line += " " + n->s;
    out.push_back(line);
    line = "switches ";
    for (int k = 0; k < switches::kSwitchLines; ++k) line += *switches::switchAt(k) ? '1' : '0';
    out.push_back(line);
    return out;
  }
  // The order is fixed: lay the fixture, apply the case's preparation, run the operation while
  // collecting its requests, then read the state. Laying first makes each trace independent of the
  // run before it.
  static std::vector<std::string> traceOf(const std::function<void()>& before,
                                          const std::function<void()>& run) {
    lay();
    before();
    const std::vector<Sent> sent = requestsOf(run);
    return trace(sent);
  }
};

TEST_F(RowOperationsTest, EveryRowLeavesItsOperationsTrace) {
  using Fn = std::function<void()>;
  struct Case {
    int id;
    std::any arg;
    Fn before;
    Fn direct;
  };
  // These references stay good through the whole test, because laying refills the fields of the
  // same objects.
  GameScr& g = screen();
  auto& s = scr();
  const Fn none = [] {};
  // Replaces the focused equipment with an item of type 34 for the rows that work on gems. It runs
  // after the laying, which would otherwise overwrite it.
  const auto gem = [] { me().arrItemBag[kSlot] = thing(120, 34, 3, kSlot); };
  const auto dialog = [] { GameCanvas::startOKDlg("?"); };
  // A function and not a stored pointer: the bag's items are replaced at each laying, so the item
  // must be looked up when the operation runs.
  const auto bagItem = [] { return me().arrItemBag[kSlot]; };
  // Each entry names the direct call that its row must equal. Rows that share an operation differ
  // by its argument: 338, 344 and 345 open the socket menu for 0, 1 and 2, and 342 appears twice
  // because no argument means false and true means true. Where a row changes the preview flag, the
  // preparation starts it from the opposite value.
  const std::vector<Case> cases = {
      {1, {}, dialog, [] { GameCanvas::endDlg(); }},
      {2002, {}, dialog, [] { GameCanvas::endDlg(); }},
      {222,
       {},
       [&] { gem(), s.isPaintLuyenNgoc = true, s.itemSplit.reset(); },
       [&] { g.placeGemToLevel(); }},
      {334, {}, [&] { s.isPaintUpGrade = true; }, [&] { g.placeUpgradeItem(); }},
      {335,
       {},
       [&] { s.isUpgradePreview = true; },
       [&] { s.isUpgradePreview = false, g.updateItemInfo(3, s.itemSplit); }},
      {336,
       {},
       [&] { s.isUpgradePreview = true; },
       [&] { s.isUpgradePreview = false, g.updateItemInfo(3, s.itemUpGrade); }},
      {337, {}, [&] { s.isPaintSocket = true; }, [&] { g.placeSocketItem(); }},
      {338, {}, [&] { s.isPaintSocket = true; }, [&] { g.socketSlotMenu(0); }},
      {344, {}, [&] { s.isPaintSocket = true; }, [&] { g.socketSlotMenu(1); }},
      {345, {}, [&] { s.isPaintSocket = true; }, [&] { g.socketSlotMenu(2); }},
      {339, {}, [&] { s.isPaintSocket = true; }, [&] { g.takeOutSocket(0); }},
      {340, {}, [&] { s.isPaintSocket = true; }, [&] { g.takeOutSocket(1); }},
      {343, {}, [&] { s.isPaintSocket = true; }, [&] { g.takeOutSocket(2); }},
      {341, {}, [&] { s.isPaintSocket = true; }, [&] { g.startSocketing(); }},
      {342, {}, [&] { s.isPaintSocket = true; }, [&] { g.confirmSocketing(false); }},
      {342, true, [&] { s.isPaintSocket = true; }, [&] { g.confirmSocketing(true); }},
      {400,
       {},
       [&] { s.isPaintDelivery = true, s.arrItemSplit.assign(18, nullptr); },
       [&] { g.placeDeliveryItem(); }},
      {401, {}, [&] { s.isPaintDelivery = true; }, [&] { g.deliverySlotMenu(); }},
      {402, {}, [&] { s.isPaintDelivery = true; }, [&] { g.takeOutDelivery(); }},
      {403, {}, [&] { s.isPaintDelivery = true; }, [&] { g.sendDelivery(); }},
      {405, {}, [&] { gem(), s.isPaintGemRoast = true; }, [&] { g.selectGemServiceItem(); }},
      {503, {}, none, [&] { g.updateItemInfo(51, s.currentCharViewInfo->arrItemViThu[kSlot]); }},
      {1515, {}, none, [&] { g.updateItemInfo(41, s.currentCharViewInfo->arrItemMounts[kSlot]); }},
      {1517,
       {},
       none,
       [&] { g.updateItemInfo(41, s.currentCharViewInfo->arrItemMenhCach[kSlot]); }},
      {1501, {}, none, [&] { g.updateItemInfo(3, s.itemSell); }},
      {1503, {}, [&] { s.isPaintAuctionSale = true; }, [&] { g.placeSaleItem(); }},
      {1504, {}, none, [&] { g.standMenu(); }},
      {1505, {}, none, [&] { g.updateItemInfo(3, s.arrItemStands[kSlot]->item); }},
      {1507, {}, none, [&] { g.viewCardPrize(); }},
      {1510, {}, none, [] { switches::flip(5); }},
      {1600, {}, [&] { s.isPaintLuyenThach = true; }, [&] { g.startLuyenThach(); }},
      {1601, {}, [&] { s.isPaintLuyenThach = true; }, [&] { g.essenceSlotMenu(); }},
      {1602,
       {},
       [&] { s.isPaintLuyenThach = true; },
       [&] { g.updateItemInfo(3, g.getItemFocus(43)); }},
      {1603, {}, [&] { s.isPaintLuyenThach = true; }, [&] { g.placeEssence(); }},
      {1604, {}, [&] { s.isPaintSplit = true; }, [&] { g.splitMenu(); }},
      {1605, {}, [&] { s.isPaintSplit = true; }, [&] { g.takeOutGridItem(); }},
      {1606, {}, [&] { s.isPaintDichChuyen = true; }, [&] { g.placeTransferItem(); }},
      {333, {}, none, [&] { g.doOpenUI(47); }},
      {999, {}, none, [&] { g.doOpenUI(35); }},
      {9999, {}, none, [&] { g.doOpenUI(37); }},
      {110244, {}, none, [&] { g.splitAmountPrompt(); }},
      {110361, {}, [&] { s.isPaintTrade = true; }, [&] { g.addTradeCoins(); }},
      {110561, {}, dialog, [&] { GameCanvas::endDlg(), g.updateCommandForUI(); }},
      {110562, {}, none, [&] { g.acceptSaleAmount(bagItem()); }},
      {110722, {}, none, [&] { g.actionSale(bagItem()); }},
      {110852, {}, none, [&] { g.actionBuy(s.arrItemStore[kSlot]); }},
      {110922, {}, none, [&] { g.actionBuy(s.arrItemStore[kSlot]); }},
      {110923, {}, none, [&] { g.viewWindowItem(16); }},
      {110924, {}, none, [&] { g.viewWindowItem(17); }},
      {110925, {}, none, [&] { g.viewWindowItem(18); }},
      {110926, {}, none, [&] { g.viewWindowItem(19); }},
      {110981, {}, [&] { s.isPaintUpGrade = true; }, [&] { g.startUpgrade(); }},
      {110982, {}, [&] { s.isPaintUpGrade = true; }, [&] { g.checkUpgradeItemMenhCach(); }},
      {110991, {}, none, [&] { s.isUpgradePreview = true, g.updateItemInfo(3, s.itemUpGrade); }},
      {111001, {}, [&] { s.isPaintUpGrade = true; }, [&] { g.takeOutMaterial(); }},
      {111071, {}, [&] { s.isPaintLuyenThach = true; }, [&] { g.takeOutStone(); }},
  };
  // The buy pairs: the window type of the row, whichever window is open.
  const std::pair<int, int> buys[] = {{110051, 25}, {110081, 24}, {110101, 23}, {110121, 22},
                                      {110141, 21}, {110161, 20}, {110181, 15}, {110201, 14}};
  std::vector<Case> all = cases;
  const Fn open = [&] { s.isPaintStore = true, s.indexMenu = 0; };
  for (const auto& buy : buys) {
    // Plain copies, so the lambdas can capture the type by value. The cases outlive this loop, and
    // a reference to the loop's variable would dangle.
    const int id = buy.first, type = buy.second;
    all.push_back({id, {}, open, [&g, type] { g.buyFocused(type); }});
    // The row after each buy row is its buy-more row: 110051 buys from window type 25 and 110052
    // asks for more of the same.
    all.push_back({id + 1, {}, open, [&g, type] { g.buyMoreFocused(type); }});
  }
  for (const Case& c : all) {
    SCOPED_TRACE(c.id);
    // Items are laid anew for each run: arguments naming them are read after the lay.
    const auto arg = [&] {
      // Rows 110562 and 110722 act on the bag's stack, 110852 and 110922 on the shop item of type
      // 14; the others take the fixed argument of their case.
      if (c.id == 110562 || c.id == 110722) return std::any(bagItem());
      if (c.id == 110852 || c.id == 110922) return std::any(s.arrItemStore[kSlot]);
      return c.arg;
    };
    // Three runs over the same fixture: nothing, the direct call, and the row through the
    // dispatcher.
    const auto alone = traceOf(c.before, [] {});
    const auto direct = traceOf(c.before, c.direct);
    const auto row = traceOf(c.before, [&] { g.actionPerform(c.id, arg()); });
    EXPECT_EQ(row, direct);
    // If the fixture made the operation give up early, row and direct call would agree by both
    // doing nothing. This check catches that, so a new case needs a preparation under which its
    // operation has a visible effect.
    EXPECT_NE(row, alone);
  }
}

}  // namespace
}  // namespace qel
