// The item windows' keys and pointer: the trade grids, the card flip, the market categories and
// their request, the slot windows, the generic grid, the title-row keys, the auto-play switch
// panel's values, switches and value buttons, the title band, the card mapping, the gem slots
// and the sale price field.
#include <gtest/gtest.h>

#include "screen/GameScr_nav_support.h"
#include "ui/InputDlg.h"
#include "ui/Menu.h"
#include "ui/TField.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/ItemTemplates.h"

namespace qel::test {
namespace {

// An item with just the parts the window rules look at: template id, type and upgrade level. The
// template hangs on the item alone and isn't added to ItemTemplates; the card test, which starts
// from a bare id, registers its own.
std::shared_ptr<Item> item(int templateId, int type = 0, int upgrade = 0) {
  auto i = std::make_shared<Item>();
  i->template_ = std::make_shared<ItemTemplate>(
      static_cast<int16_t>(templateId), static_cast<int8_t>(type), 0, "", "", 0, 0, 0, false);
  i->upgrade = upgrade;
  return i;
}

// Fixture for the item windows: a fixed window box and focus, then one call of
// updateKeyBuyItemUITitle per key press. That single method handles keys, pointer and soft keys
// alike, so the tests set the state, call it once and read the focus, the commands or the
// requests.
class NavItemsTest : public NavTest {
 protected:
  void SetUp() override {
    NavTest::SetUp();
    auto& s = scr();
    // The taps below are written as offsets from this corner, for example 72 + 110 and 20 + 40.
    // The box spans x 72 to 247, so 160 is about its middle.
    s.popupX = 72;
    s.popupY = 20;
    s.popupW = 175;
    s.popupH = 200;
    s.indexSize = 20;
    s.indexMenu = 0;
    // Row 0 is the title row; 1 and 2 are the areas below it, such as the two trade grids or the
    // slots and the bag.
    s.indexTitle = 1;
    s.indexSelect = 0;
  }
  static void open(bool GameScrState::*flag) {
    // Closes the window of the case before, so just one flag is up. The focus is written after it
    // and doesn't depend on what the reset leaves.
    screen().resetButton();
    scr().*flag = true;
    scr().indexMenu = 0;
    scr().indexTitle = 1;
    scr().indexSelect = 0;
  }
  static void key(int k) {
    press(k);
    screen().updateKeyBuyItemUITitle();
  }
};

TEST_F(NavItemsTest, AreaKeysOfTheTradeCardAndSlotWindows) {
  struct Case {
    const char* name;
    bool GameScrState::*flag;
    int title, from, key, wantTitle, want;
  };
  using S = GameScrState;
  // The trade grids have 3 columns and 12 cells. Cell 5 is row 1, column 2, so right enters the
  // partner's row 1 at column 0, cell 3; left from the partner's cell 6 (row 2) enters the own row
  // 2 at its end, cell 8. The outer edges wrap: 11 to 0 and 0 to 11. Cards wrap 8 to 0 but up on
  // their first row stays put, while in the shop it leaves for the title. A select of -1 means no
  // cell, and up then changes nothing.
  const Case cases[] = {
      {"trade: own last column to the partner", &S::isPaintTrade, 1, 5, nav::kRight, 2, 3},
      {"trade: partner first column to own", &S::isPaintTrade, 2, 6, nav::kLeft, 1, 8},
      {"trade: partner wraps", &S::isPaintTrade, 2, 11, nav::kRight, 2, 0},
      {"trade: own wraps left", &S::isPaintTrade, 1, 0, nav::kLeft, 1, 11},
      {"trade: first line up", &S::isPaintTrade, 2, 2, nav::kUp, 0, 0},
      {"trade: last line down", &S::isPaintTrade, 1, 10, nav::kDown, 1, 10},
      {"cards: right past 8", &S::isPaintLatHinh, 1, 8, nav::kRight, 1, 0},
      {"cards: left from 0", &S::isPaintLatHinh, 1, 0, nav::kLeft, 1, 8},
      {"cards: down on the last row", &S::isPaintLatHinh, 1, 7, nav::kDown, 1, 7},
      {"cards: up on the first row", &S::isPaintLatHinh, 1, 2, nav::kUp, 1, 2},
      {"cards: down", &S::isPaintLatHinh, 1, 4, nav::kDown, 1, 7},
      {"upgrade: slot wraps", &S::isPaintUpGrade, 1, 0, nav::kLeft, 1, 1},
      {"upgrade: down to the bag", &S::isPaintUpGrade, 1, 1, nav::kDown, 2, 0},
      {"upgrade: bag first row up to the slots", &S::isPaintUpGrade, 2, 4, nav::kUp, 1, 0},
      {"rate window: up to the title", &S::isPaintSocket, 1, 1, nav::kUp, 0, 0},
      {"split: down to the bag", &S::isPaintSplit, 1, 0, nav::kDown, 2, 0},
      {"split: bag last row", &S::isPaintSplit, 2, 19, nav::kDown, 2, 19},
      {"sale: down within 2", &S::isPaintAuctionSale, 2, 0, nav::kDown, 2, 0},
      {"price window: down within 1", &S::isPaintGemRoast, 1, 0, nav::kDown, 1, 0},
      {"shop: down past the end", &S::isPaintNonNam, 1, 25, nav::kDown, 1, 25},
      {"shop: up from the first row", &S::isPaintNonNam, 1, 3, nav::kUp, 0, 0},
      {"shop: left from 0", &S::isPaintNonNam, 1, 0, nav::kLeft, 1, 29},
      {"shop: up from none", &S::isPaintNonNam, 1, -1, nav::kUp, 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.flag);
    scr().indexMenu = 0;
    scr().indexTitle = c.title;
    scr().indexSelect = c.from;
    key(c.key);
    EXPECT_EQ(scr().indexTitle, c.wantTitle);
    EXPECT_EQ(scr().indexSelect, c.want);
    // The key is used up in every case, also where the focus doesn't move, so no later handler
    // acts on it.
    EXPECT_FALSE(anyKey());
  }
}

TEST_F(NavItemsTest, MarketCategoriesAndItsList) {
  // The expected requests are made by the Service itself: the test fixes which request goes out
  // and not how it is encoded.
  const auto want10 = requestsOf([] { Service::gI().menu(0, 28, 0, 10); });
  const auto want0 = requestsOf([] { Service::gI().menu(0, 28, 0, 0); });
  open(&GameScrState::isPaintAuctionBuy);
  // No list yet: the area keys do nothing.
  scr().indexSelect = 0;
  key(nav::kDown);
  EXPECT_EQ(scr().indexSelect, 0);
  // The entries are blank; for moving the focus the number of them is enough.
  scr().arrItemStands.resize(7);
  struct Case {
    int from, key, title, to;
  };
  for (const Case& c : {Case{6, nav::kDown, 1, 0}, Case{2, nav::kLeft, 1, 6},
                        Case{3, nav::kRight, 1, 0}, Case{0, nav::kUp, 0, -1}}) {
    SCOPED_TRACE(c.from);
    scr().indexTitle = 1;
    scr().indexSelect = c.from;
    key(c.key);
    EXPECT_EQ(scr().indexTitle, c.title);
    EXPECT_EQ(scr().indexSelect, c.to);
  }
  // Left on category 0 asks for category 10 once and empties the list.
  SendQueue::gI().clear();
  scr().indexTitle = 0;
  scr().indexMenu = 0;
  key(nav::kLeft);
  EXPECT_EQ(scr().indexMenu, 10);
  EXPECT_EQ(sent(), want10);
  // The old list goes with the request, before any answer, so lines of one category are not shown
  // under another; the focus goes with it.
  EXPECT_TRUE(scr().arrItemStands.empty());
  EXPECT_EQ(scr().indexSelect, -1);
  // The band between the arrows asks for the same category again; past 10 wraps to 0.
  SendQueue::gI().clear();
  tap(160, 30);
  screen().updateKeyBuyItemUITitle();
  EXPECT_EQ(sent(), want10);
  SendQueue::gI().clear();
  // x 200 is on the right-hand arrow, where 160 was between the two. From category 10 this wraps
  // to 0.
  tap(200, 30);
  screen().updateKeyBuyItemUITitle();
  EXPECT_EQ(scr().indexMenu, 0);
  EXPECT_EQ(sent(), want0);
}

TEST_F(NavItemsTest, StoreTabsRunOverItsFourTabs) {
  Service& net = Service::gI();
  open(&GameScrState::isPaintStore);
  struct Case {
    int from, key, to, typeUI;
  };
  // Tab 3 asks for type 34 and tab 0 for type 14. An index of 52 lies outside the four tabs, and
  // right still leads to tab 0, so the wrap can't rest on the index being exactly 3.
  for (const Case& c : {Case{2, nav::kRight, 3, 34}, Case{3, nav::kRight, 0, 14},
                        Case{0, nav::kLeft, 3, 34}, Case{52, nav::kRight, 0, 14}}) {
    SCOPED_TRACE(c.from);
    const auto want = requestsOf([&] { net.requestItem(c.typeUI); });
    // Left and right change the tab only with the focus on the title row; in an area they move
    // between cells.
    scr().indexTitle = 0;
    scr().indexMenu = c.from;
    key(c.key);
    EXPECT_EQ(scr().indexMenu, c.to);
    EXPECT_EQ(sent(), want);
  }
  // A tap on the band's middle reloads the tab.
  const auto want = requestsOf([&] { net.requestItem(34); });
  scr().indexMenu = 3;
  tap(160, 30);
  screen().updateKeyBuyItemUITitle();
  EXPECT_EQ(sent(), want);
  EXPECT_EQ(scr().indexTitle, 0);
}

TEST_F(NavItemsTest, TitleRowSoftKeys) {
  using S = GameScrState;
  // One window state and the soft keys it must yield. fill puts the items in place; left and
  // center are caption and id, and {"-", 0} stands for no command.
  struct Case {
    const char* name;
    bool S::*flag;
    int tab;
    std::function<void()> fill;
    Key left, center;
  };
  const std::function<void()> none = [] {};
  auto stones = [](std::vector<std::shared_ptr<Item>> v) { scr().arrItemUpPeal = std::move(v); };
  // n separate items of the same id, not one item shared n times.
  auto repeat = [](int n, int id, int type = 0) {
    std::vector<std::shared_ptr<Item>> v;
    for (int i = 0; i < n; ++i) v.push_back(item(id, type));
    return v;
  };
  auto plus = [](std::vector<std::shared_ptr<Item>> v, std::shared_ptr<Item> i) {
    v.push_back(std::move(i));
    return v;
  };
  // The stone rule by cases: nine of 455 alone are enough and eight aren't. With a stone of type
  // 26 three are enough, but they must suit it: 455 for stone 10, 456 for stone 11. A second such
  // stone blocks the start.
  const Case cases[] = {
      {"stones: nine of 455",
       &S::isPaintLuyenThach,
       0,
       [&] { stones(repeat(9, 455)); },
       {"Bắt đầu", 1600},
       {"-", 0}},
      {"stones: eight of 455",
       &S::isPaintLuyenThach,
       0,
       [&] { stones(repeat(8, 455)); },
       {"-", 0},
       {"-", 0}},
      {"stones: stone 10 and three of 455",
       &S::isPaintLuyenThach,
       0,
       [&] { stones(plus(repeat(3, 455), item(10, 26))); },
       {"Bắt đầu", 1600},
       {"-", 0}},
      {"stones: stone 10 and three of 456",
       &S::isPaintLuyenThach,
       0,
       [&] { stones(plus(repeat(3, 456), item(10, 26))); },
       {"-", 0},
       {"-", 0}},
      {"stones: stone 11 and three of 456",
       &S::isPaintLuyenThach,
       0,
       [&] { stones(plus(repeat(3, 456), item(11, 26))); },
       {"Bắt đầu", 1600},
       {"-", 0}},
      {"stones: two stones",
       &S::isPaintLuyenThach,
       0,
       [&] { stones(plus(plus(repeat(3, 455), item(10, 26)), item(12, 26))); },
       {"-", 0},
       {"-", 0}},
      {"pearls: two held",
       &S::isPaintUpPearl,
       0,
       [&] {
         // The empty place between the two pearls doesn't count against them.
         stones({item(1), nullptr, item(2)});
       },
       {"Bắt đầu", 11062},
       {"-", 0}},
      {"upgrade: item and material",
       &S::isPaintUpGrade,
       0,
       [] {
         scr().itemUpGrade = item(1);
         // One material in any slot is enough, here the second. The centre key then carries the
         // same action as the left one, without a caption.
         scr().arrItemUpGrade = {nullptr, item(2)};
       },
       {"Bắt đầu", 110981},
       {"", 110981}},
      {"upgrade: no material",
       &S::isPaintUpGrade,
       0,
       [] {
         scr().itemUpGrade = item(1);
         scr().arrItemUpGrade = {nullptr};
       },
       {"-", 0},
       {"-", 0}},
      {"breakthrough",
       &S::isPaintDotPha,
       0,
       [] {
         // Breakthrough reads the same two fields as the upgrade; the open window's flag alone
         // turns the id from 110981 into 110982.
         scr().itemUpGrade = item(1);
         scr().arrItemUpGrade = {item(2)};
       },
       {"Bắt đầu", 110982},
       {"", 110982}},
      {"rate window needs both items",
       &S::isPaintSocket,
       0,
       [] {
         // The same item and material that start an upgrade give no command in this window.
         scr().itemUpGrade = item(1);
         scr().arrItemUpGrade = {item(2)};
       },
       {"-", 0},
       {"-", 0}},
      {"sale with 5,000 coins",
       &S::isPaintAuctionSale,
       0,
       [] {
         scr().itemSell = item(1);
         // The limit is inclusive: exactly 5,000 coins allow the sale, and one less doesn't.
         me().xu = 5000;
       },
       {"Bán", 15002},
       {"-", 0}},
      {"sale with 4,999 coins",
       &S::isPaintAuctionSale,
       0,
       [] {
         scr().itemSell = item(1);
         me().xu = 4999;
       },
       {"-", 0},
       {"-", 0}},
      {"conversion full",
       &S::isPaintConvert,
       0,
       [] {
         scr().arrItemConvert = {item(1), item(2)};
       },
       {"Bắt đầu", 140131},
       {"-", 0}},
      {"conversion with a gap",
       &S::isPaintConvert,
       0,
       [] {
         // Every slot must be filled; two slots with one empty give no command.
         scr().arrItemConvert = {item(1), nullptr};
       },
       {"-", 0},
       {"-", 0}},
      {"split of an upgraded item",
       &S::isPaintSplit,
       0,
       [] { scr().itemSplit = item(1, 0, 1); },
       {"Bắt đầu", 11105},
       {"-", 0}},
      {"split of a plain item",
       &S::isPaintSplit,
       0,
       [] { scr().itemSplit = item(1); },
       {"-", 0},
       {"-", 0}},
      {"box menu, tab 0", &S::isPaintBox, 0, none, {"Menu", 11115}, {"-", 0}},
      {"box menu, tab 1", &S::isPaintBox, 1, none, {"Menu", 11116}, {"-", 0}},
      {"shop bag tab sorts", &S::isPaintNonNam, 1, none, {"Sắp xếp", 110221}, {"-", 0}},
      {"refine, bag cell empty",
       &S::isPaintTinhLuyen,
       1,
       [] { me().arrItemBag = {nullptr}; },
       {"-", 0},
       {"-", 0}},
      {"transfer, bag cell held",
       &S::isPaintDichChuyen,
       1,
       [] { me().arrItemBag = {item(1)}; },
       {"Chọn", 1606},
       {"-", 0}},
      {"trade open: lock",
       &S::isPaintTrade,
       0,
       [] { scr().typeTrade = 0; },
       {"Khóa G.Dịch", 11032},
       {"-", 0}},
      {"trade locked, partner locked, wait over",
       &S::isPaintTrade,
       0,
       [this] {
         scr().typeTrade = 1;
         scr().typeTradeOrder = 1;
         // timeTrade is in whole seconds while the clock gives milliseconds. The wait is over as
         // soon as the two seconds are equal.
         scr().timeTrade = static_cast<int>(clock->nowMs() / 1000);
       },
       {"Đồng ý", 11033},
       {"-", 0}},
      {"trade locked, wait not over",
       &S::isPaintTrade,
       0,
       [this] {
         scr().typeTrade = 1;
         scr().typeTradeOrder = 1;
         // One second ahead of the clock, with both sides locked as before, so the missing command
         // is due to the wait alone.
         scr().timeTrade = static_cast<int>(clock->nowMs() / 1000) + 1;
       },
       {"-", 0},
       {"-", 0}},
  };
  screen().textField = std::make_shared<TField>();
  // Both sale cases run with the price 100 in the field; only the coins differ between them.
  screen().textField->text = "100";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.flag);
    scr().indexMenu = c.tab;
    scr().indexTitle = 0;
    scr().indexSelect = 0;
    // Runs after open() and the focus, so nothing it puts in place is touched by the reset.
    c.fill();
    // No key is pressed: one plain update must set the soft keys from the state.
    screen().updateKeyBuyItemUITitle();
    EXPECT_EQ(keyOf(screen().left), c.left);
    EXPECT_EQ(keyOf(screen().center), c.center);
  }
}

TEST_F(NavItemsTest, SwitchPanelValuesAndWrap) {
  CharState& cs = Char::st();
  open(&GameScrState::isPaintAuto);
  struct Case {
    int line, key;
    int CharState::*value;
    int from, to;
  };
  // The ends hold: Mp stays at 10 and food at 70. Hp goes from 15 down to 10 and from 85 up to 90.
  // Food moves along item levels, not by an even step, so between 1 and 10 the change is 9.
  const Case cases[] = {
      {0, nav::kLeft, &CharState::aHpValue, 15, 10},
      {0, nav::kRight, &CharState::aHpValue, 85, 90},
      {1, nav::kLeft, &CharState::aMpValue, 10, 10},
      {1, nav::kRight, &CharState::aMpValue, 20, 30},
      {2, nav::kLeft, &CharState::aFoodValue, 10, 1},
      {2, nav::kRight, &CharState::aFoodValue, 1, 10},
      {2, nav::kRight, &CharState::aFoodValue, 70, 70},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.line << " " << c.from);
    scr().indexRow = c.line;
    cs.*c.value = c.from;
    key(c.key);
    EXPECT_EQ(cs.*c.value, c.to);
  }
  scr().indexRow = 0;
  key(nav::kUp);
  // Rows run from 0 to 37, and up and down wrap at both ends.
  EXPECT_EQ(scr().indexRow, 37);  // the last row, the top-skill switch
  key(nav::kDown);
  EXPECT_EQ(scr().indexRow, 0);
}

// The switch panel opened on a list at a known place, so that a line number turns straight into
// pointer coordinates.
class NavSwitchTest : public NavItemsTest {
 protected:
  void SetUp() override {
    NavItemsTest::SetUp();
    open(&GameScrState::isPaintAuto);
    placeList(scr().scrMain);
    scr().scrMain->height = 2000;
  }
  // A click on the switch box, or the value button, of line k: the press and its release, one
  // frame each.
  static void clickLine(int k, bool valueButton) {
    const int x = valueButton ? 140 : 20, y = (valueButton ? 10 : 12) + 30 * k;
    // A menu or a dialog opened by the last click took its release from the list.
    scr().scrMain->pointerIsDowning = false;
    pointerDown(x, y);
    screen().updateKeyBuyItemUITitle();
    tap(x, y);
    screen().updateKeyBuyItemUITitle();
  }
};

TEST_F(NavSwitchTest, AClickFlipsOnceAndThePickUpSwitchesExcludeEachOther) {
  CharState& cs = Char::st();
  cs.isABuff = false;
  clickLine(3, false);
  EXPECT_TRUE(cs.isABuff);
  // The click is used up by the list, so nothing behind the panel sees the same release.
  EXPECT_FALSE(released());
  clickLine(3, false);
  EXPECT_FALSE(cs.isABuff);
  // "Không nhặt gì cả" turns the nine pick-up switches off; any of them turns it off again.
  cs.isAPickYen = cs.isAPickAll = cs.isAPickTB = true;
  cs.isANoPick = false;
  clickLine(17, false);
  EXPECT_TRUE(cs.isANoPick);
  EXPECT_FALSE(cs.isAPickYen || cs.isAPickAll || cs.isAPickTB || cs.isAPickYHM);
  clickLine(11, false);
  EXPECT_TRUE(cs.isAPickTB);
  EXPECT_FALSE(cs.isANoPick);
  // A locked account keeps the first three off, with the notice each time; others still flip.
  scr().typeActive = 1;
  cs.isAHP = false;
  clickLine(0, false);
  clickLine(0, false);
  EXPECT_FALSE(cs.isAHP);
  cs.isAReMap = false;
  clickLine(20, false);
  EXPECT_TRUE(cs.isAReMap);
}

TEST_F(NavSwitchTest, ValueButtonsOpenThePromptOrTheLevelMenus) {
  CharState& cs = Char::st();
  cs.isAHP = false;
  // With its switch off the value button does nothing; with it on, the same click opens the
  // prompt.
  clickLine(0, true);
  EXPECT_EQ(canvas().currentDialog, nullptr);
  cs.isAHP = true;
  clickLine(0, true);
  EXPECT_EQ(canvas().currentDialog, canvas().inputDlg);
  // An open dialog makes the key method leave at once, so the clicks below would do nothing if it
  // stayed.
  canvas().currentDialog.reset();
  struct Case {
    int line;
    bool CharState::*on;
    std::vector<int> ids;
    std::string first, last;
  };
  const Case cases[] = {
      {2,
       &CharState::isAFood,
       {15130, 15131, 15132, 15133, 15134, 15135, 15136, 15137},
       "Cấp 1",
       "Cấp 70"},
      {8, &CharState::isAPickYHM, {15150, 15151, 15153, 15155, 15157}, "Cấp 1", "Cấp 70"},
      {9,
       &CharState::isAPickYHMS,
       {15161, 15162, 15163, 15164, 15165, 15166, 15167},
       "Cấp 1",
       "Cấp 7"},
      {10,
       &CharState::isALuyenDa,
       {15174, 15175, 15176, 15177, 15178, 15179, 151710, 151711, 151712},
       "Cấp 4",
       "Cấp 12"},
      {11,
       &CharState::isAPickTB,
       {15140, 15141, 15142, 15143, 15144, 15145, 15146, 15147},
       "Cấp 1",
       "Cấp 70"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    cs.*c.on = true;
    // Closed before the click, so the check that follows can't pass on the menu of the line
    // before.
    canvas().menu->showMenu = false;
    clickLine(c.line, true);
    ASSERT_TRUE(canvas().menu->showMenu);
    const auto& items = *canvas().menu->menuItems;
    ASSERT_EQ(items.size(), static_cast<int>(c.ids.size()));
    for (int i = 0; i < items.size(); ++i)
      EXPECT_EQ(items.elementAt(i)->idAction, c.ids[static_cast<size_t>(i)]);
    EXPECT_EQ(items.elementAt(0)->caption, c.first);
    EXPECT_EQ(items.elementAt(items.size() - 1)->caption, c.last);
  }
}

TEST_F(NavItemsTest, PointerBoxesGridsCardsGemsAndThePriceField) {
  auto& s = scr();
  // Card flip: a press 45 right and 85 below the grid's origin is card 7, whose prize shows in
  // the details panel; the grid's far edge focuses none.
  open(&GameScrState::isPaintLatHinh);
  auto prize = std::make_shared<ItemTemplate>(77, 3, 0, "Nhẫn", "", 0, 0, 0, false);
  // A card holds only the template id, 77, so the prize can be found only if its template is
  // registered.
  ItemTemplates::add(prize);
  s.arrItemSprin.assign(9, 0);
  s.arrItemSprin[7] = 77;
  s.xstart = 50;
  s.ystart = 70;
  // Cards are 40 apart: 45 falls in column 1 and 85 in row 2, and 2 * 3 + 1 is card 7.
  tap(50 + 45, 70 + 85);
  screen().updateKeyBuyItemUITitle();
  EXPECT_EQ(s.indexSelect, 7);
  ASSERT_TRUE(screen().infoItem);
  EXPECT_EQ(screen().infoItem->template_, prize);
  EXPECT_TRUE(s.isPaintItemInfo);
  // 120 is three cards of 40, the first x past the last column. The focus stays on card 7, but the
  // release is still used up.
  tap(50 + 120, 70 + 10);
  screen().updateKeyBuyItemUITitle();
  EXPECT_EQ(s.indexSelect, 7);
  EXPECT_FALSE(released());
  // Upgrade: the slot boxes, then the bag grid below them (its painter drew 3 rows, the trade's
  // 4).
  open(&GameScrState::isPaintUpGrade);
  s.rows = 3;
  tap(72 + 110, 20 + 40);
  screen().updateKeyBuyItemUITitle();
  EXPECT_EQ(s.indexTitle, 1);
  EXPECT_EQ(s.indexSelect, 1);
  // The bag begins 65 below the window's top. With cells of 20, 25 further down is row 1 and 45
  // across is column 2, in rows of 6.
  tap(72 + 45, 20 + 65 + 25);
  screen().updateKeyBuyItemUITitle();
  EXPECT_EQ(s.indexTitle, 2);
  EXPECT_EQ(s.indexSelect, 6 + 2);
  // Trade: the partner's grid is area 2.
  open(&GameScrState::isPaintTrade);
  s.rows = 4;
  // The partner's grid is three cells of 20 wide and ends 3 before the window's right edge, so it
  // starts at x 184. 25 across is column 1 and 65 down is row 3, in rows of 3.
  tap(72 + 175 - 60 - 3 + 25, 20 + 45 + 65);
  screen().updateKeyBuyItemUITitle();
  EXPECT_EQ(s.indexTitle, 2);
  EXPECT_EQ(s.indexSelect, 3 * 3 + 1);
  // Gem inlay: the painter's slots.
  open(&GameScrState::isPaintKhamNgoc);
  s.indexTitle = 2;
  // The slot positions are shared state that the pointer code reads, so the test sets one by hand
  // and taps 5 inside its corner.
  screen().gemSlotX[4] = 100;
  screen().gemSlotY[4] = 120;
  tap(105, 125);
  screen().updateKeyBuyItemUITitle();
  EXPECT_EQ(screen().gemSlot, 4);
  // Sale: the price field takes the focus.
  open(&GameScrState::isPaintAuctionSale);
  auto field = std::make_shared<TField>();
  field->x = 80;
  field->y = 150;
  field->width = 90;
  field->height = 20;
  screen().textField = field;
  // Inside the field, which covers x 80 to 170 and y 150 to 170. The later tap at (152, 95) is
  // above it and gives the focus back to area 1.
  tap(100, 160);
  screen().updateKeyBuyItemUITitle();
  EXPECT_EQ(s.indexTitle, 2);
  EXPECT_TRUE(field->isFocus);
  tap(72 + 80, 20 + 75);
  screen().updateKeyBuyItemUITitle();
  EXPECT_EQ(s.indexTitle, 1);
}

TEST_F(NavItemsTest, DetailsLinesAndTheNarrowScreen) {
  auto& s = scr();
  open(&GameScrState::isPaintNonNam);
  s.isPaintItemInfo = true;
  s.indexRowMax = 3;
  s.indexRow = 0;
  key(nav::kUp);
  EXPECT_EQ(s.indexRow, 2);
  key(nav::kRight);
  EXPECT_EQ(s.indexSelect, 0);
  // On the large-screen touch layout the panel stands beside the window: left and right move
  // the window's focus (the next item's details follow), up and down its lines.
  canvas().isTouchControlLargeScreen = true;
  // Two empty places are enough: the focus moves on to a cell even when it holds no item.
  s.arrItemNonNam = {nullptr, nullptr};
  key(nav::kRight);
  EXPECT_EQ(s.indexSelect, 1);
  key(nav::kDown);
  EXPECT_EQ(s.indexSelect, 1);
  EXPECT_EQ(s.indexRow, 0);
  canvas().isTouchControlLargeScreen = false;
  // On a narrow screen the band is ignored and the keys are left to the caller.
  setCanvasSize(240, 240);
  s.indexMenu = 0;
  tap(200, 30);
  // In a wide window either of these inputs could change the tab. Here the tab, the details and
  // the release must all come through untouched.
  press(nav::kLeft);
  screen().updateKeyBuyItemUITitle();
  EXPECT_EQ(s.indexMenu, 0);
  EXPECT_TRUE(s.isPaintItemInfo);
  EXPECT_TRUE(released());
  // A dialog leaves everything, keys included.
  canvas().currentDialog = canvas().inputDlg;
  s.indexRow = 0;
  // While a dialog is open the key must stay set, because it is meant for the dialog and not for
  // the window below.
  press(nav::kDown);
  screen().updateKeyBuyItemUITitle();
  EXPECT_EQ(s.indexRow, 0);
  EXPECT_TRUE(anyKey());
  canvas().currentDialog.reset();
}

}  // namespace
}  // namespace qel::test
