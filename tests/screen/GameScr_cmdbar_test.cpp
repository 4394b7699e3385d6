// The command bar of the shops, the store and treasure shop, the card flip, the value picker, the
// consignment sale and stall list windows, the trade and box windows and the auto-play lists,
// one case table per window over its rules; the bar's frame; and the rule tables themselves
// (every item window once, in the bar's order, and exactly the action ids the windows offer).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "autoplay/Code.h"
#include "platform/Clock.h"
#include "screen/GameScr_cmdbar_support.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/ItemStands.h"

namespace qel {
namespace {

using namespace test;
using ItemArray = std::vector<std::shared_ptr<Item>>;

// Adds nothing to the shared fixture; it gives these tests a suite name of their own. The fixture
// supplies the screen, the manual clock, the bag items and run(), which plays a window's case
// table.
class BarTest : public CommandBarTest {};

// The bag's View key of a window's bag grid.
const K kBagView{"Xem", 11114};

// The keys are loaded with a marker before each update, so a null key shows that the update
// cleared it and a surviving marker shows that it was left alone.
TEST_F(BarTest, TheFrameWithoutAFocusOrAWindow) {
  auto& s = scr();
  // No focus: left and centre none, the right key as it was, whatever window is open.
  for (bool S::*flag : barFlags()) {
    // Each pass starts with every window closed, so what the bar does can be laid to the one flag
    // set next.
    closeBar();
    s.*flag = true;
    // Tab 1 is the bag tab, where a focused item would bring the bag's View; with slot -1 even
    // that tab must give nothing.
    s.indexMenu = 1;
    s.indexSelect = -1;
    screen().left = screen().center = screen().right = marker;
    screen().updateCommandForUI();
    EXPECT_FALSE(screen().left);
    EXPECT_FALSE(screen().center);
    EXPECT_EQ(screen().right, marker);
  }
  // No item window: "Đóng" 11066 on the right and nothing else, not even the bag's View.
  closeBar();
  // The same bag tab, now with slot 0 focused. In an open window this focus would give View 11114,
  // so an empty centre key shows that the bag rule needs a window too. The right key still holds
  // the marker from the loop, so finding 11066 there proves that it was replaced.
  s.indexMenu = 1;
  s.indexSelect = 0;
  screen().left = screen().center = marker;
  screen().updateCommandForUI();
  EXPECT_EQ(keyOf(screen().left), (Key{"-", 0}));
  EXPECT_EQ(keyOf(screen().center), (Key{"-", 0}));
  EXPECT_EQ(keyOf(screen().right), (Key{"Đóng", 11066}));
}

// The nineteen shops: the first six with the screen's own Buy and View keys, the others with keys
// made for the item; five close the details on an empty slot, the medicine and food shops offer
// the bag's Sort on an empty bag slot.
struct Shop {
  // A pointer to member, so one row can name the flag to open on whatever state object the test
  // uses.
  bool S::*flag;
  int type;
  ItemArray S::*list;
  // Null means that the window has no prebuilt key. The test then expects a key made on the spot:
  // Buy 11092 carrying the item, and "Xem" with viewId.
  Field buy, view;
  // Filled in for the prebuilt keys as well, so their ids are checked against a literal number.
  int viewId;
  // With closes set, an empty or missing slot must leave the details panel shut; otherwise the
  // panel must stay open. With sorts set, an empty bag slot offers cmdBagSort instead of no key.
  bool closes, sorts;
};

// The type serves three purposes in a row: it numbers the test item, it is the item's UI type, and
// it is the type named in the details request. The weapon shop with type 2 gets item 202 and, on
// the large layout, must send asks(2, 0).
const Shop kShopTable[] = {
    {&S::isPaintNonNam, 20, &S::arrItemNonNam, &GameScr::cmdNonNamBuy, &GameScr::cmdNonNamView,
     11015, false, false},
    {&S::isPaintNonNu, 21, &S::arrItemNonNu, &GameScr::cmdNonNuBuy, &GameScr::cmdNonNuView, 11013,
     false, false},
    {&S::isPaintAoNam, 22, &S::arrItemAoNam, &GameScr::cmdAoNamBuy, &GameScr::cmdAoNamView, 11011,
     false, false},
    {&S::isPaintAoNu, 23, &S::arrItemAoNu, &GameScr::cmdAoNuBuy, &GameScr::cmdAoNuView, 11009,
     false, false},
    {&S::isPaintGangTayNam, 24, &S::arrItemGangTayNam, &GameScr::cmdGangTayNamBuy,
     &GameScr::cmdGangTayNamView, 11007, false, false},
    {&S::isPaintGangTayNu, 25, &S::arrItemGangTayNu, &GameScr::cmdGangTayNuBuy,
     &GameScr::cmdGangTayNuView, 11004, false, false},
    {&S::isPaintQuanNam, 26, &S::arrItemQuanNam, nullptr, nullptr, 11088, false, false},
    {&S::isPaintQuanNu, 27, &S::arrItemQuanNu, nullptr, nullptr, 11089, false, false},
    {&S::isPaintGiayNam, 28, &S::arrItemGiayNam, nullptr, nullptr, 11090, false, false},
    {&S::isPaintGiayNu, 29, &S::arrItemGiayNu, nullptr, nullptr, 11091, false, false},
    {&S::isPaintLien, 16, &S::arrItemLien, nullptr, nullptr, 110923, true, false},
    {&S::isPaintNhan, 17, &S::arrItemNhan, nullptr, nullptr, 110924, true, false},
    {&S::isPaintNgocBoi, 18, &S::arrItemNgocBoi, nullptr, nullptr, 110925, true, false},
    {&S::isPaintPhu, 19, &S::arrItemPhu, nullptr, nullptr, 110926, true, false},
    {&S::isPaintWeapon, 2, &S::arrItemWeapon, nullptr, nullptr, 11093, true, false},
    {&S::isPaintStack, 6, &S::arrItemStack, nullptr, nullptr, 11094, false, true},
    {&S::isPaintStackLock, 7, &S::arrItemStackLock, nullptr, nullptr, 11095, false, true},
    {&S::isPaintGrocery, 8, &S::arrItemGrocery, nullptr, nullptr, 11096, false, true},
    {&S::isPaintGroceryLock, 9, &S::arrItemGroceryLock, nullptr, nullptr, 11097, false, true},
};

TEST_F(BarTest, TheShops) {
  // Every shop runs through the same ten-odd situations, so a new shop needs a table row and no
  // new test code.
  for (const Shop& shop : kShopTable) {
    SCOPED_TRACE(shop.type);
    // List and type are copied out so that the lambdas below can capture them as plain values.
    const auto list = shop.list;
    const int type = shop.type;
    // Two slots, the second null, give the three focus cases from one list: 0 is goods, 1 is an
    // empty slot and 2 lies outside.
    auto seed = [list, type] { scr().*list = {item(200 + type, 0, 0, 0, type), nullptr}; };
    // A lookup instead of the item itself. The seed builds a new item each time it runs, so an
    // item captured here would no longer be the one in the list.
    const ItemRef goods = [list] { return (scr().*list)[0]; };
    // For a prebuilt Buy key the id is read from the screen's own object and the field is named as
    // well, so the expectation is tied to that key. For the other shops the key must carry the
    // item in slot 0.
    const K buy = shop.buy ? K{"Mua", (screen().*shop.buy)->idAction, shop.buy}
                           : K{"Mua", 11092, nullptr, goods};
    // The prebuilt View keys have an empty caption on this canvas; the narrow touch canvas, where
    // they get one, has its own test below.
    const K view = shop.view ? K{"", shop.viewId, shop.view} : K{"Xem", shop.viewId};
    // The expected state of the details panel for the three cases without goods: empty slot, slot
    // outside and no list.
    const bool open = !shop.closes;
    const K sort = shop.sorts ? K{"Sắp xếp", 110221, &GameScr::cmdBagSort} : kNone;
    // On the large layout the View key disappears and the details request goes out during the
    // update itself, hence kNone in the centre together with asks(type, 0). The bag rows check the
    // same exchange with asks(3, 1), 3 being the bag's type. Tab 2 belongs to neither the shop nor
    // the bag and gets no keys.
    run(shop.flag,
        {
            {"goods", 0, 1, 0, false, seed, buy, view},
            {"goods, any focus region", 0, 2, 0, false, seed, buy, view},
            {"goods, large layout", 0, 1, 0, true, seed, buy, kNone, {}, true, {}, asks(type, 0)},
            {"empty slot", 0, 1, 1, false, seed, kNone, kNone, {}, open},
            {"outside the list", 0, 1, 2, false, seed, kNone, kNone, {}, open},
            {"no list", 0, 1, 0, false, [list] { (scr().*list).clear(); }, kNone, kNone, {}, open},
            {"bag item", 1, 1, 0, false, seed, {"Bán", 11073}, kBagView},
            {"bag stack, large layout",
             1,
             1,
             1,
             true,
             seed,
             {"Bán", 11072},
             kNone,
             {},
             true,
             {},
             asks(3, 1)},
            {"bag slot empty", 1, 1, 2, false, seed, sort},
            {"bag slot outside the bag", 1, 1, 10, false, seed, sort},
            {"another tab", 2, 1, 0, false, seed},
        },
        kKept);
  }
}

TEST_F(BarTest, TheStoreTheTreasureShopTheCardFlipAndTheValuePicker) {
  struct Tab {
    int tab, type;
    ItemArray S::*list;
    Field buy, view;
  };
  // Tabs 2 and 52 share the fashion list, its type 32 and its two keys; the tab number alone
  // differs, so a change to one fashion tab has to be made to the other as well.
  const Tab tabs[] = {
      {0, 14, &S::arrItemStore, &GameScr::cmdStoreBuy, &GameScr::cmdStoreView},
      {1, 15, &S::arrItemBook, &GameScr::cmdBookBuy, &GameScr::cmdBookView},
      {2, 32, &S::arrItemFashion, &GameScr::cmdFashionBuy, &GameScr::cmdFashionView},
      {3, 34, &S::arrItemClanShop, &GameScr::cmdClanShopBuy, &GameScr::cmdClanShopView},
      {52, 32, &S::arrItemFashion, &GameScr::cmdFashionBuy, &GameScr::cmdFashionView},
  };
  // The cases of all the tabs are gathered first and run together, because they share one window
  // flag and differ in the tab they select.
  std::vector<Case> store;
  for (const Tab& t : tabs) {
    // Captured by value: the seed is called after the loop has ended, so it needs its own copy of
    // the row.
    auto seed = [t] { scr().*t.list = {item(300 + t.type, 0, 0, 0, t.type), nullptr}; };
    // Both ids come from the key objects here, so this test fixes which key a tab uses, not its
    // number. The numbers are held by the literal list in the last test.
    const K buy{"Mua", (screen().*t.buy)->idAction, t.buy};
    const K view{"", (screen().*t.view)->idAction, t.view};
    const std::string tab = "tab " + std::to_string(t.tab);
    store.push_back({tab, t.tab, 1, 0, false, seed, buy, view});
    store.push_back({tab + ", large layout",
                     t.tab,
                     1,
                     0,
                     true,
                     seed,
                     buy,
                     kNone,
                     {},
                     true,
                     {},
                     asks(t.type, 0)});
    store.push_back({tab + ", empty slot", t.tab, 1, 1, false, seed});
  }
  // Tab 4 lies between the known 3 and 52; it must give no keys instead of falling back to a
  // neighbouring tab.
  store.push_back({"a tab the store has not", 4, 1, 0});
  run(&S::isPaintStore, store, kKept);

  // A single slot, so slot 1 is already outside the list.
  auto elites = [] { scr().arrItemElites = {item(400, 0, 0, 0, 35)}; };
  const K buy{"Mua", 14022, &GameScr::cmdEliteShopBuy}, view{"", 14023, &GameScr::cmdEliteShopView};
  // Tab 1 with a bag slot focused gets nothing here: this window does not take the bag's View,
  // unlike the shops.
  run(&S::isPaintEliteShop,
      {
          {"goods", 0, 1, 0, false, elites, buy, view},
          {"goods, large layout", 0, 1, 0, true, elites, buy, kNone, {}, true, {}, asks(35, 0)},
          {"outside the list", 0, 1, 1, false, elites},
          {"the bag gets no View", 1, 1, 0, false, elites},
      },
      kKept);

  // The prize key stays in the centre on the large layout too. No request is expected from the
  // update, in contrast to the windows with items, where the key gives way to the request.
  const K select{"Chọn", 1506}, prize{"", 1507};
  run(&S::isPaintLatHinh,
      {
          {"a card", 0, 1, 4, false, nullptr, select, prize},
          {"a card, large layout: the key stands", 0, 1, 4, true, nullptr, select, prize},
          {"the title row", 0, 0, 4},
          {"the bag gets no View", 1, 0, 0},
      },
      kKept);

  // A focused row gives neither a left nor a centre key, since the cases leave both at their
  // defaults.
  run(&S::isPaintAuto,
      {
          {"a row", 0, 1, 3},
          {"the bag gets no View", 1, 1, 0},
      },
      kKept);
}

// On a narrow canvas in touch mode the screen's own View keys carry "Xem" / "View", and a tap on
// the centre key asks for the item's details; off touch mode they have no caption, as they had.
TEST_F(BarTest, TheViewKeysOfANarrowTouchCanvasAreCaptionedAndTapped) {
  // Language and touch mode are crossed, so the caption is shown to need touch mode and to follow
  // the language only then.
  struct Row {
    int language;
    bool touch;
    const char* caption;
  } rows[] = {{0, true, "Xem"}, {1, true, "View"}, {0, false, ""}, {1, false, ""}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.language) + (r.touch ? " touch" : " keys"));
    // Language, canvas size and touch mode are all set before the screen is built, so that its
    // prebuilt keys come into being under the conditions of the row.
    mResources::setLanguage(r.language);
    setCanvasSize(300, 350);
    canvas().isTouch = r.touch;
    auto built = std::make_shared<GameScr>();
    // The new screen is registered both as the instance and as the canvas's current screen; code
    // that goes through either must reach this one and not the fixture's.
    GameScr::st().instance = built;
    canvas().currentScreen = built;
    auto& s = scr();
    // A centre tap, released where the band's centre key lies.
    auto tapCentre = [&] {
      // Both records are cleared before the tap. A second request for the same item is held back
      // for 2,000 ms and the clock stands still here, so without clearing detailsAsked the bag
      // item asked for in an earlier row could stay silent.
      SendQueue::gI().clear();
      s.detailsAsked.clear();
      // The middle of the band at the bottom edge: half the canvas width across, and half a key
      // height up from the bottom.
      tap(canvas().hw, canvas().h - mScreen::st().cmdH / 2);
      built->updateKey();
    };
    // The bag of the personal panel, its first slot picked.
    closeBar();
    // The personal panel shows the viewed character, so the own character has to be set along with
    // the flag for the bag tab to be the own bag.
    s.isPaintInfoMe = true;
    s.currentCharViewInfo = Char::gIPtr();
    s.indexMenu = 0;
    s.indexTitle = 1;
    s.indexSelect = 0;
    // The panel's bar is computed by setLCR, the store's further down by updateCommandForUI; the
    // captions must come out alike by both ways.
    built->setLCR();
    EXPECT_EQ(keyOf(built->center), (Key{r.caption, 11023}));
    // Compares the objects, since a key newly made with the same caption and id would pass the
    // check above.
    EXPECT_EQ(built->center, built->cmdBagView);
    tapCentre();
    EXPECT_EQ(sent(), asks(3, 0));
    // The store, its first slot picked.
    s.isPaintInfoMe = false;
    // The tap before opened the details panel. It is closed so that the store starts from its
    // plain bar and the next tap meets the View key.
    s.isPaintItemInfo = false;
    s.isPaintStore = true;
    s.arrItemStore = {item(300, 0, 0, 0, 14), nullptr};
    s.indexMenu = 0;
    s.indexTitle = 1;
    s.indexSelect = 0;
    built->updateCommandForUI();
    EXPECT_EQ(keyOf(built->center), (Key{r.caption, 11019}));
    tapCentre();
    EXPECT_EQ(sent(), asks(14, 0));
  }
  // The language is global state; later tests expect the Vietnamese captions of language 0.
  mResources::setLanguage(0);
}

TEST_F(BarTest, TheConsignmentSale) {
  auto& s = scr();
  // The window reads the price from this field, so it has to exist before the first case is
  // seeded.
  screen().textField = std::make_shared<TField>();
  // In the price row the right key is the field's own clear key, so the expectation is taken from
  // the field instead of being written out.
  const std::shared_ptr<Command> clear = screen().textField->cmdClear;
  // Sets the three things Sell depends on: a placed item, a price and the coins held. The item has
  // UI type 3 and slot 4, so its details are asked for as asks(3, 4), the bag slot it came from.
  auto sale = [](const std::string& price, int64_t coins) {
    return [price, coins] {
      auto& s = scr();
      s.itemSell = item(500, 0, 0, 4, 3);
      screen().textField->text = price;
      me().xu = coins;
    };
  };
  // Price and coins are sufficient here, so the missing item is the one reason left for Sell not
  // to appear.
  auto empty = [] {
    scr().itemSell.reset();
    screen().textField->text = "10";
    me().xu = 9000;
  };
  const K sell{"Bán", 15002}, select{"Chọn", 1500}, view{"Xem", 1501};
  const K closeAll{"Đóng", 11021, &GameScr::cmdCloseAll}, clearKey{clear->caption, clear->idAction};
  K clearSame = clearKey;
  clearSame.same = true;
  // Sell needs an item, a price that reads as a number above 0, and at least 5,000 coins: 4,999
  // gives no key and 5,000 does. The rows with a bad price hold 9,000 coins, so the price alone
  // decides them. On the item slot Select wins even when Sell would be allowed, and it stays with
  // 100 coins, when Sell would not be.
  run(&S::isPaintAuctionSale,
      {
          {"price field, nothing placed", 0, 2, 0, false, empty, kNone, kNone, clearSame},
          {"price field, 5,000 coins", 0, 2, 0, false, sale("10", 5000), sell, kNone, clearSame},
          {"4,999 coins", 0, 3, 0, false, sale("10", 4999), kNone, kNone, closeAll},
          {"5,000 coins", 0, 3, 0, false, sale("10", 5000), sell, kNone, closeAll},
          {"price abc", 0, 3, 0, false, sale("abc", 9000), kNone, kNone, closeAll},
          {"no price", 0, 3, 0, false, sale("", 9000), kNone, kNone, closeAll},
          {"price 0", 0, 3, 0, false, sale("0", 9000), kNone, kNone, closeAll},
          {"the item slot: Select over Sell", 0, 1, 0, false, sale("10", 5000), select, view,
           closeAll},
          {"the item slot, large layout",
           0,
           1,
           0,
           true,
           sale("10", 100),
           select,
           kNone,
           closeAll,
           true,
           {},
           asks(3, 4)},
          {"the item slot empty", 0, 1, 0, false, empty, kNone, kNone, closeAll},
          {"bag item", 1, 1, 0, false, empty, {"Chọn", 1503}, kBagView, closeAll},
          {"bag slot empty", 1, 1, 2, false, empty, kNone, kNone, closeAll, false},
          {"another tab", 2, 1, 0, false, sale("10", 5000), kNone, kNone, kClose},
      },
      kClose);
  // The price field takes the focus on its row only.
  s.indexMenu = 0;
  // Region 2 is the price row. Moving on to region 1 must take the focus away again, or typed keys
  // would still go to the field.
  s.indexTitle = 2;
  screen().updateCommandForUI();
  EXPECT_TRUE(screen().textField->isFocus);
  s.indexTitle = 1;
  screen().updateCommandForUI();
  EXPECT_FALSE(screen().textField->isFocus);
  // Without a price field the right key stays "Đóng".
  screen().textField.reset();
  // The price row would normally take its right key from the field; with the field gone the update
  // must fall back to the frame's key.
  s.indexTitle = 2;
  screen().updateCommandForUI();
  EXPECT_EQ(keyOf(screen().right), (Key{"Đóng", 11066}));
}

TEST_F(BarTest, TheStallList) {
  // Slot 0 holds an entry and slot 1 a null one, so slots 1 and 2 check a missing entry and an
  // index past the end separately.
  auto entries = [] {
    auto stand = std::make_shared<ItemStands>();
    stand->item = item(600, 0, 0, 0, 37);
    stand->item->itemId = 777;
    scr().arrItemStands = {stand, nullptr};
  };
  // The request carries the item id as four bytes, highest first: 777 is 3 * 256 + 9, hence {0, 0,
  // 3, 9} in the large layout's row. It names the item by id, not by type and slot as the bag's
  // request does.
  const K select{"Chọn", 1504}, view{"Xem", 1505};
  // On the large layout the dispatcher shows the entry's details at once: 104 with its id.
  run(&S::isPaintAuctionBuy,
      // clang-format off
      {
          {"an entry",                      0, 1, 0, false, entries, select, view},
          {"an entry, large layout",        0, 1, 0, true,  entries, select, kNone, {}, true, {}, {{104, {0, 0, 3, 9}}}},
          {"no entry",                      0, 1, 1, false, entries},
          {"outside the list",              0, 1, 2, false, entries},
          {"no list",                       0, 1, 0, false, [] { scr().arrItemStands.clear();}},
          {"the title row",                 0, 0, 0, false, entries},
          {"another category: no bag View", 1, 1, 0, false, entries, select, view},
      },
      // clang-format on
      kClose);
}

TEST_F(BarTest, TheTradeWindow) {
  // Each side's state is 0 while its offer is open and 1 once locked. Both offers have twelve
  // slots with an item in slot 0, so slot 1 is empty and slot 12 is the first one outside. The
  // items' own slots are 6 and 2, which is why the details are asked for as asks(3, 6) and
  // asks(30, 2) although slot 0 has the focus.
  auto offers = [](int own, int partner) {
    auto& s = scr();
    s.arrItemTradeMe.assign(12, nullptr);
    s.arrItemTradeOrder.assign(12, nullptr);
    s.arrItemTradeMe[0] = item(700, 0, 0, 6, 3);
    s.arrItemTradeOrder[0] = item(701, 0, 0, 2, 30);
    s.typeTrade = own;
    s.typeTradeOrder = partner;
    s.timeTrade = 0;
  };
  auto open = [offers] { offers(0, 0); };
  auto locked = [offers] { offers(1, 0); };
  // Both locked, the wait ending a second from now; then at the very second.
  auto waiting = [offers] {
    // Both sides must be locked before the wait counts at all.
    offers(1, 1);
    // The clock runs in milliseconds and timeTrade in whole seconds. At 50,000 ms the wait ends at
    // 51.
    scr().timeTrade = static_cast<int>(Clock::now() / 1000 + 1);
  };
  // Captures the test itself to reach its clock.
  auto due = [this, waiting] {
    // The end of the wait is set first and the clock moved after it. In the reverse order the end
    // would again lie a second ahead and Accept would not appear.
    waiting();
    // From 50,000 to 51,000 ms the clock reaches second 51 exactly, so this checks that Accept is
    // offered at the very second and not one later.
    clock->advance(1000);
  };
  const K select{"Chọn", 11027, &GameScr::cmdTradeOfferSelect},
      view{"", 11030, &GameScr::cmdTradeOfferView};
  // Lock belongs to an empty or outside slot of the own offer while it is open; on a filled slot
  // its place is taken by Select.
  const K lock{"Khóa G.Dịch", 11032, &GameScr::cmdTradeLock};
  const K accept{"Đồng ý", 11033, &GameScr::cmdTradeAccept};
  // The left key follows the state of the trade and the centre key follows the slot: View stays on
  // a filled slot whether the offers are open or locked, while Select, Lock and the coin transfer
  // vanish once the own offer is locked. An empty slot also closes the details panel, as the false
  // in those rows says.
  run(&S::isPaintTrade,
      // clang-format off
      {
          {"own offer",                             0, 1, 0,  false, open,    select,                                       view},
          {"own offer, large layout",               0, 1, 0,  true,  open,    select,                                       kNone, {}, true, {}, asks(3, 6)},
          {"own slot empty: lock",                  0, 1, 1,  false, open,    lock,                                         kNone, {}, false},
          {"own slot outside",                      0, 1, 12, false, open,    lock,                                         kNone, {}, false},
          {"locked, the partner not",               0, 1, 0,  false, locked,  kNone,                                        view},
          {"both locked, a second before the time", 0, 1, 0,  false, waiting, kNone,                                        view},
          {"both locked, at the time",              0, 1, 0,  false, due,     accept,                                       view},
          {"at the time, an empty slot",            0, 1, 1,  false, due,     accept,                                       kNone, {}, false},
          {"partner's offer",                       0, 2, 0,  false, open,    kNone,                                        {"Xem", 11110}},
          {"partner's offer, large layout",         0, 2, 0,  true,  open,    kNone,                                        kNone, {}, true, {}, asks(30, 2)},
          {"partner's slot empty",                  0, 2, 1,  false, open,    kNone,                                        kNone, {}, false},
          {"a region the trade has not",            0, 3, 0,  false, open},
          {"bag item",                              1, 1, 0,  false, open,    {"Chọn", 11028, &GameScr::cmdTradeBagSelect}, kBagView},
          {"bag slot empty: coins",                 1, 1, 2,  false, open,    {"Chuyển xu", 11036, &GameScr::cmdTradeSendMoney}},
          {"bag item, locked",                      1, 1, 0,  false, locked,  kNone,                                        kBagView},
          {"another tab",                           2, 1, 0,  false, open},
      },
      // clang-format on
      kClose);
}

TEST_F(BarTest, TheBoxInBothLanguages) {
  // The title and action texts decide what the window stands for: with both empty it is the
  // player's own box, with both set it is a container opened by the server.
  auto box = [](const std::string& title, const std::string& action) {
    return [title, action] {
      me().arrItemBox = {item(800, 0, 0, 0, 4), nullptr};
      scr().svTitle = title;
      scr().svAction = action;
    };
  };
  // The server's action text replaces the caption of the take-out key, yet its id stays 111101. An
  // empty slot of such a container offers no Sort, which the own box does.
  const auto own = box("", ""), server = box("Rương", "Nhận");
  // Two different Sort keys appear: 11112 on an empty box slot and the bag's prebuilt 110221 on an
  // empty bag slot.
  run(&S::isPaintBox,
      {
          {"box item", 0, 1, 0, false, own, {"Lấy ra", 111101}, {"Xem", 11111}},
          {"a server's container", 0, 1, 0, false, server, {"Nhận", 111101}, {"Xem", 11111}},
          {"box item, large layout",
           0,
           1,
           0,
           true,
           own,
           {"Lấy ra", 111101},
           kNone,
           {},
           true,
           {},
           asks(4, 0)},
          {"box slot empty", 0, 1, 1, false, own, {"Sắp xếp", 11112}},
          {"a server's container's empty slot", 0, 1, 1, false, server},
          {"bag item", 1, 1, 0, false, own, {"Cất vào", 11113}, kBagView},
          {"bag slot empty", 1, 1, 2, false, own, {"Sắp xếp", 110221, &GameScr::cmdBagSort}},
          {"another tab", 2, 1, 0, false, own},
      },
      kClose);
  // In English the captions follow, "Đóng" stays.
  mResources::setLanguage(1);
  // The keys made during the update take their captions from the current language, so the screen
  // is not rebuilt for this second run. The ids must not change with the language.
  run(&S::isPaintBox,
      {
          {"box item", 0, 1, 0, false, own, {"Get out", 111101}, {"View", 11111}},
          {"box slot empty", 0, 1, 1, false, own, {"Sort", 11112}},
          {"bag item", 1, 1, 0, false, own, {"Store", 11113}, {"View", 11114}},
      },
      kClose);
  // Back to language 0 for the tests that follow.
  mResources::setLanguage(0);
}

TEST_F(BarTest, TheAutoPlayLists) {
  struct List {
    bool S::*flag;
    // A pointer to member again, so the three lists share one seed and one case table.
    std::vector<int16_t> CodeState::*entries;
    int remove, sort, add;
  };
  // The lists have the same rules and differ in their ids, so an action can tell from the id alone
  // which list it is meant for.
  const List lists[] = {
      {&S::isPaintPickItem, &CodeState::arrItemPickUp, 1100077, 1100078, 1100079},
      {&S::isPaintDelItem, &CodeState::arrItemDel, 11000771, 11000781, 11000791},
      {&S::isPaintThrowItem, &CodeState::arrItemThrow, 11000800, 11000801, 11000802},
  };
  for (const List& l : lists) {
    SCOPED_TRACE(l.remove);
    // An entry counts only above 0. Of {5, -1, 0}, slot 0 offers Remove, while slots 1 and 2 count
    // as free and offer Sort, as does slot 3 past the end.
    auto seed = [l] { Code::st().*l.entries = {5, -1, 0}; };
    // Sorts the auto-play list; the empty bag slot below expects the bag's own 110221 instead.
    const K sort{"Sắp xếp", l.sort};
    run(l.flag,
        {
            {"an entry", 0, 1, 0, false, seed, {"Xóa", l.remove}},
            {"a free entry", 0, 1, 1, false, seed, sort},
            {"entry 0", 0, 1, 2, false, seed, sort},
            {"past the list", 0, 1, 3, false, seed, sort},
            {"bag item", 1, 1, 0, false, seed, {"Thêm", l.add}, kBagView},
            {"bag slot empty", 1, 1, 2, false, seed, {"Sắp xếp", 110221, &GameScr::cmdBagSort}},
            {"another tab", 2, 1, 0, false, seed},
        },
        kClose);
  }
}

// The rule tables: the item windows of the screen, each once, in the bar's order; and every id
// their keys and actions carry is one of the ids the windows offer (none missing, none more).
TEST_F(BarTest, TheRuleTablesNameEveryWindowOnceAndTheirIds) {
  // A vector for the flags, because their order and any repeat matter to the comparison; a set for
  // the ids, because several windows share one.
  std::vector<bool S::*> flags;
  // These come from the code around the tables and not from a row, so they have to be put in by
  // hand.
  std::set<int> ids{11066, 11072, 11073};  // the frame's "Đóng" and the sell key
  // A made key carries its id itself, while for a prebuilt key the id is looked up in the screen's
  // object. Keys of any other kind add nothing.
  auto note = [&](const cmdbar::Key& k) {
    if (k.kind == cmdbar::Key::Kind::made) ids.insert(k.id);
    if (k.kind == cmdbar::Key::Kind::prebuilt) ids.insert((screen().*k.field)->idAction);
  };
  // The two parts are walked one after the other, so the flags collected are the whole bar in its
  // order.
  for (auto part : {cmdbar::firstPart(), cmdbar::secondPart()})
    for (const cmdbar::RuleSet& set : part) {
      flags.push_back(set.flag);
      // Besides the three keys a row can name an action for the large layout, whose id is counted
      // as well.
      for (const cmdbar::Row& r : set.rows) {
        note(r.left);
        note(r.center);
        note(r.right);
        if (r.large.kind == cmdbar::Large::Kind::action) ids.insert(r.large.value);
      }
    }
  // The bag's rows are kept apart from the windows' sets, and their centre key is the one
  // collected here.
  for (const cmdbar::Row& r : cmdbar::bagRule()) note(r.center);
  // Compares element by element, so a window that is missing, listed twice or out of order fails.
  EXPECT_EQ(flags, barFlags());
  // Fixes where the first part ends. A rule set moved across the border would leave the joined
  // order above unchanged.
  EXPECT_EQ(cmdbar::firstPart().size(), 24u);
  // The bar's flags are the item windows: each alone opens one, and none is open without them.
  auto& s = scr();
  // With all flags down no window may count as open; this makes the check of each single flag
  // below meaningful.
  closeBar();
  EXPECT_FALSE(GameScr::isPaintUI());
  // Each flag is lowered again at the end of its pass, so the next one is tested alone.
  for (bool S::*flag : barFlags()) {
    s.*flag = true;
    EXPECT_TRUE(GameScr::isPaintUI());
    s.*flag = false;
  }
  // Written out as literals, independent of the tables, so that a changed id in a table or in a
  // prebuilt key is noticed.
  const std::set<int> offered = {
      // The shops, the store, the treasure shop and the card flip.
      11004, 11005, 11007, 11008, 11009, 11010, 11011, 11012, 11013, 11014, 11015, 11016, 11017,
      11018, 11019, 11020, 13001, 13002, 14018, 14019, 14022, 14023, 11092, 11088, 11089, 11090,
      11091, 110923, 110924, 110925, 110926, 11093, 11094, 11095, 11096, 11097, 110221, 11072,
      11073, 1506, 1507,
      // Consignment, stall list, trade, box, the auto-play lists, the bag and the frame.
      15002, 1500, 1501, 1503, 1504, 1505, 11021, 11027, 11028, 11030, 11032, 11033, 11036, 11110,
      111101, 11111, 11112, 11113, 1100077, 1100078, 1100079, 11000771, 11000781, 11000791,
      11000800, 11000801, 11000802, 11114, 11066,
      // Upgrade and breakthrough, conversion, stones and essences.
      11102, 11098, 11099, 110991, 11100, 11101, 110981, 11117, 11118, 110982, 14012, 14013, 14016,
      140151, 140161, 140131, 11107, 111071, 11108, 11062, 11109, 1601, 1602, 1600, 1603,
      // The work-slot windows, socketing, delivery and the gem services.
      11106, 1606, 222, 11035, 11103, 11104, 1605, 11105, 1604, 337, 338, 335, 344, 336, 345, 341,
      401, 403, 400, 405};
  // Equality works in both directions: an id dropped from the tables fails just as a new one does.
  // Whoever adds a key with a new id has to add it to the list above too.
  EXPECT_EQ(ids, offered);
}

}  // namespace
}  // namespace qel
