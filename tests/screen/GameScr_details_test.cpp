// The focused item of every window type, the item details panel with its requests (their bytes
// in the send queue), the requests asked once per item and again only 2,000 ms later on the
// manual clock, and the selections that lead to the panel: the bag slot, a window's slot, the
// own trade offer, the card flip's prize; the stall entry's details and the item-bound Buy menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "screen/GameScr_cmdbar_support.h"
#include "ui/Menu.h"
#include "ui/TField.h"
#include "world/ItemStands.h"
#include "world/ItemTemplates.h"

namespace qel {
namespace {

using namespace test;
using ItemArray = std::vector<std::shared_ptr<Item>>;

class ItemDetailsTest : public CommandBarTest {
 protected:
  void SetUp() override {
    CommandBarTest::SetUp();
    placeList(scr().scrInfo);
    me().arrItemBody.assign(32, nullptr);  // type 5 recomputes the own attributes from it
  }
  // The 42 requests queued.
  static size_t detailRequests() {
    const auto all = sent();
    return static_cast<size_t>(
        std::count_if(all.begin(), all.end(), [](const Sent& m) { return m.command == 42; }));
  }
};

TEST_F(ItemDetailsTest, TheFocusedItemOfEveryType) {
  auto& s = scr();
  // Every array of three slots, its own item in slot 2.
  std::vector<std::pair<std::vector<int>, ItemArray*>> arrays = {
      {{2}, &s.arrItemWeapon},
      {{3}, &me().arrItemBag},
      {{4}, &me().arrItemBox},
      {{6}, &s.arrItemStack},
      {{7}, &s.arrItemStackLock},
      {{8}, &s.arrItemGrocery},
      {{9}, &s.arrItemGroceryLock},
      {{10, 47}, &s.arrItemUpGrade},
      {{11, 43}, &s.arrItemUpPeal},
      {{14}, &s.arrItemStore},
      {{15}, &s.arrItemBook},
      {{16}, &s.arrItemLien},
      {{17}, &s.arrItemNhan},
      {{18}, &s.arrItemNgocBoi},
      {{19}, &s.arrItemPhu},
      {{20}, &s.arrItemNonNam},
      {{21}, &s.arrItemNonNu},
      {{22}, &s.arrItemAoNam},
      {{23}, &s.arrItemAoNu},
      {{24}, &s.arrItemGangTayNam},
      {{25}, &s.arrItemGangTayNu},
      {{26}, &s.arrItemQuanNam},
      {{27}, &s.arrItemQuanNu},
      {{28}, &s.arrItemGiayNam},
      {{29}, &s.arrItemGiayNu},
      {{32, 52}, &s.arrItemFashion},
      {{34}, &s.arrItemClanShop},
      {{35}, &s.arrItemElites},
      {{44, 45, 46, 48}, &s.arrItemSplit},
  };
  std::vector<std::pair<int, std::shared_ptr<Item>>> expected;
  int id = 1;
  for (auto& [types, array] : arrays) {
    auto it = item(id++, 0, 0, 2, types[0]);
    *array = {nullptr, nullptr, it};
    for (int type : types) expected.push_back({type, it});
  }
  // The viewed character wears its second set from body slot 16: slot 2 of the tab is 18.
  auto viewed = std::make_shared<Char>();
  viewed->arrItemBody.assign(32, nullptr);
  viewed->arrItemBody[18] = item(99, 1, 0, 18, 5);
  s.currentCharViewInfo = viewed;
  s.indextabTrangbi = 16;
  // Windows whose items lie elsewhere read none, their windows open or not.
  s.isPaintSplit = s.isPaintConvert = s.isPaintGemRoast = s.isPaintGemExtract = s.isPaintUpPearl =
      true;
  for (int type = -1; type <= 100; ++type) {
    SCOPED_TRACE(type);
    std::shared_ptr<Item> want;
    for (const auto& [t, it] : expected)
      if (t == type) want = it;
    if (type == 5) want = viewed->arrItemBody[18];
    s.indexSelect = 2;
    EXPECT_EQ(GameScr::getItemFocus(type), want);
    s.indexSelect = type == 5 ? 16 : 3;  // at the length
    EXPECT_FALSE(GameScr::getItemFocus(type));
    s.indexSelect = -1;
    EXPECT_FALSE(GameScr::getItemFocus(type));
  }
  // No viewed character, no body.
  s.currentCharViewInfo.reset();
  s.indexSelect = 2;
  EXPECT_FALSE(GameScr::getItemFocus(5));
}

TEST_F(ItemDetailsTest, ShowingAnItemAndItsRequests) {
  auto& s = scr();
  auto& c = canvas();
  auto other = std::make_shared<Char>();
  other->charID = 99;
  auto stand = item(600, 0, 0, 0, 37);
  stand->itemId = 777;
  struct Row {
    const char* name;
    std::function<void()> prepare;
    int typeUI;
    std::shared_ptr<Item> shown;
    std::vector<Sent> sends;
  };
  auto windowItem = item(610, 0, 0, 4, 5);  // from container 5, shown from the refine window
  auto answered = item(611, 0, 0, 6, 3);
  answered->expires = -1;
  const Row rows[] = {
      {"a bag item", nullptr, 3, bagItem, asks(3, 0)},
      {"its details already there", nullptr, 3, answered, {}},
      {"the refine window: its own container first",
       [] { scr().isPaintTinhLuyen = true; },
       3,
       windowItem,
       {{42, {5, 4}}, {42, {3, 4}}}},
      {"another player's item",
       [other] { scr().currentCharViewInfo = other; },
       5,
       windowItem,
       {{94, {0, 0, 0, 99, 4}}}},
      {"no one viewed yet: the own character", [] { scr().currentCharViewInfo.reset(); }, 5,
       windowItem, asks(5, 4)},
      {"the own character viewed", [] { scr().currentCharViewInfo = Char::gIPtr(); }, 4, bagItem,
       asks(4, 0)},
      {"a stall entry", [] { scr().isPaintAuctionBuy = true; }, 3, stand, {{104, {0, 0, 3, 9}}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    closeBar();
    s.currentCharViewInfo.reset();
    s.detailsAsked.clear();
    screen().infoItem.reset();
    s.isPaintItemInfo = false;
    if (r.prepare) r.prepare();
    s.scrInfo->cmy = s.scrInfo->cmtoY = 40;
    s.indexRow = 3;
    screen().left = screen().center = screen().right = marker;
    c.keyHold[2] = c.keyPressedz[5] = c.isPointerJustRelease = true;
    SendQueue::gI().clear();
    screen().updateItemInfo(r.typeUI, r.shown);
    EXPECT_EQ(sent(), r.sends);
    EXPECT_EQ(screen().infoItem, r.shown);
    EXPECT_TRUE(s.isPaintItemInfo);
    EXPECT_EQ(s.inforW, 120);
    EXPECT_EQ(s.inforH, 138);
    EXPECT_EQ(s.scrInfo->cmy, 0);
    EXPECT_EQ(s.scrInfo->cmtoY, 0);
    EXPECT_EQ(s.indexRow, 0);
    // A wide screen leaves the keys; the key and tap that led here are spent.
    EXPECT_EQ(screen().left, marker);
    EXPECT_EQ(screen().right, marker);
    EXPECT_FALSE(c.keyHold[2] || c.keyPressedz[5] || c.isPointerJustRelease);
  }
  // None does nothing at all.
  s.isPaintItemInfo = false;
  c.keyPressedz[5] = true;
  SendQueue::gI().clear();
  screen().updateItemInfo(3, nullptr);
  EXPECT_FALSE(s.isPaintItemInfo);
  EXPECT_TRUE(c.keyPressedz[5]);
  EXPECT_TRUE(sent().empty());
}

TEST_F(ItemDetailsTest, ThePanelTakesTheKeysOnASmallTouchScreenAndSomeTabs) {
  auto& s = scr();
  auto& c = canvas();
  struct Row {
    const char* name;
    bool small, panel;
    int tab;
    bool clan, takes;
  };
  const Row rows[] = {
      {"small touch screen", true, false, 0, false, true},
      {"wide, the panel's bag tab", false, true, 0, false, false},
      {"wide, the panel's tab 1", false, true, 1, false, true},
      {"wide, the panel's tab 3", false, true, 3, false, true},
      {"wide, the panel's tab 4", false, true, 4, false, false},
      {"wide, the clan's tab 0", false, false, 0, true, true},
      {"wide, the clan's tab 1", false, false, 1, true, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    c.isTouchControlSmallScreen = r.small;
    s.isPaintInfoMe = r.panel;
    s.isPaintClan = r.clan;
    s.indexMenu = r.tab;
    screen().infoItem.reset();
    screen().left = screen().center = screen().right = marker;
    screen().updateItemInfo(3, bagItem);
    EXPECT_EQ(s.inforH, r.small ? 120 : 138);
    EXPECT_EQ(screen().center, r.takes ? screen().cmdCloseInfo : marker);
    EXPECT_EQ(screen().left, r.takes ? nullptr : marker);
    EXPECT_EQ(screen().right, r.takes ? nullptr : marker);
  }
  c.isTouchControlSmallScreen = false;
}

// The consignment window on the large layout recomputes its bar at every frame while its item
// slot has the focus: the item's details, never answered, go out once, then again 2,000 ms
// later; the answer stops them; another item asks at once; the panel keeps its scroll.
TEST_F(ItemDetailsTest, DetailsAskedOncePerItemAndAgainAfterThePause) {
  auto& s = scr();
  canvas().isTouchControlLargeScreen = true;
  closeBar();
  s.isPaintAuctionSale = true;
  screen().textField = std::make_shared<TField>();
  auto sale = item(500, 0, 0, 4, 3);
  s.itemSell = sale;
  s.indexMenu = 0;
  s.indexTitle = 1;
  s.indexSelect = 0;
  SendQueue::gI().clear();
  size_t asked = 0;
  auto frames = [&](int64_t ms) {
    for (int64_t t = 0; t < ms; t += 16) {
      screen().updateCommandForUI();
      screen().updateOpenWindows();
      asked += detailRequests();
      SendQueue::gI().clear();
      clock->advance(16);
    }
  };
  frames(1984);  // frames at 0 .. 1,984 ms
  EXPECT_EQ(asked, 1u);
  clock->advance(15);  // 1,999 ms
  screen().updateCommandForUI();
  asked += detailRequests();
  EXPECT_EQ(asked, 1u);
  clock->advance(1);  // 2,000 ms
  screen().updateCommandForUI();
  EXPECT_EQ(sent(), asks(3, 4));
  SendQueue::gI().clear();
  // The panel scrolled to row 3 stays there however many frames recompute the bar.
  s.indexRow = 3;
  s.scrInfo->cmy = s.scrInfo->cmtoY = 36;
  asked = 0;
  for (int i = 0; i < 100; ++i) {
    screen().updateCommandForUI();
    asked += detailRequests();
    SendQueue::gI().clear();
  }
  EXPECT_EQ(asked, 0u);
  EXPECT_EQ(s.indexRow, 3);
  EXPECT_EQ(s.scrInfo->cmtoY, 36);
  // The answer (command 42 for bag slot 4, which the sale item came from) stops the requests.
  dispatch(42, {3, 4, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0});
  ASSERT_EQ(sale->expires, 1);
  asked = 0;
  frames(5000);
  EXPECT_EQ(asked, 0u);
  // Another item asks at once.
  s.itemSell = item(501, 0, 0, 8, 3);
  screen().updateCommandForUI();
  EXPECT_EQ(sent(), asks(3, 8));
  canvas().isTouchControlLargeScreen = false;
}

TEST_F(ItemDetailsTest, TheSelectionsThatLeadToThePanel) {
  auto& s = scr();
  auto& c = canvas();
  // The bag slot: nothing on the title row, even on the large layout.
  c.isTouchControlLargeScreen = true;
  s.indexTitle = 0;
  s.indexSelect = 0;
  screen().left = marker;
  SendQueue::gI().clear();
  screen().viewBagItem();
  EXPECT_TRUE(sent().empty());
  EXPECT_EQ(screen().left, marker);
  EXPECT_FALSE(s.isPaintItemInfo);
  // An empty slot on the large layout: no request, and still the "Use"-captioned key 11040.
  s.indexTitle = 1;
  s.indexSelect = 2;
  screen().viewBagItem();
  EXPECT_TRUE(sent().empty());
  EXPECT_EQ(keyOf(screen().left), (Key{"Sử dụng", 11040}));
  // A held slot on a small screen: its details, the left key left alone.
  c.isTouchControlLargeScreen = false;
  s.indexSelect = 1;
  screen().left = marker;
  screen().viewBagItem();
  EXPECT_EQ(sent(), asks(3, 1));
  EXPECT_EQ(screen().left, marker);
  SendQueue::gI().clear();

  // A window's slot by UI type: the item's own type goes on; the body from the tab's offset.
  auto viewed = std::make_shared<Char>();
  viewed->charID = me().charID;
  viewed->arrItemBody.assign(32, nullptr);
  viewed->arrItemBody[18] = item(98, 1, 0, 18, 5);
  s.currentCharViewInfo = viewed;
  s.indextabTrangbi = 16;
  me().arrItemBag[3] = item(97, 0, 0, 3, 4);  // a bag slot holding an item of the box
  struct Row {
    int typeUI, select;
    std::shared_ptr<Item> shown;
    std::vector<Sent> sends;
  };
  const Row rows[] = {
      {5, 2, viewed->arrItemBody[18], asks(5, 18)},
      {3, 3, me().arrItemBag[3], asks(4, 3)},
      {3, 2, nullptr, {}},
      {12, 0, nullptr, {}},
      {30, 0, nullptr, {}},
      {36, 0, nullptr, {}},
      {3, -1, nullptr, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.typeUI);
    s.isPaintItemInfo = false;
    screen().infoItem.reset();
    s.detailsAsked.clear();
    s.indexSelect = r.select;
    screen().viewWindowItem(r.typeUI);
    EXPECT_EQ(sent(), r.sends);
    EXPECT_EQ(screen().infoItem, r.shown);
    EXPECT_EQ(s.isPaintItemInfo, r.shown != nullptr);
    SendQueue::gI().clear();
  }

  // The own trade offer's slot is asked for as the bag slot it came from.
  s.arrItemTradeMe.assign(12, nullptr);
  s.arrItemTradeMe[1] = item(96, 0, 0, 9, 3);
  s.indexSelect = 1;
  screen().viewTradeItem();
  EXPECT_EQ(sent(), asks(3, 9));
  SendQueue::gI().clear();
  s.indexSelect = 0;
  screen().infoItem.reset();
  screen().viewTradeItem();
  EXPECT_TRUE(sent().empty());
  EXPECT_FALSE(screen().infoItem);

  // The card flip's prize: a bare item of the template at the card, shown as type 38.
  ItemTemplates::add(std::make_shared<ItemTemplate>(77, 3, 0, "Nhẫn", "", 0, 0, 0, false));
  s.arrItemSprin = {0, 77, 5000};
  s.indexSelect = 2;  // no such template
  screen().viewCardPrize();
  EXPECT_FALSE(screen().infoItem);
  s.indexSelect = 3;
  screen().viewCardPrize();
  EXPECT_FALSE(screen().infoItem);
  s.indexSelect = 1;
  screen().viewCardPrize();
  ASSERT_TRUE(screen().infoItem);
  const Item& prize = *screen().infoItem;
  EXPECT_EQ(prize.template_->id, 77);
  EXPECT_EQ(prize.quantity, 0);
  EXPECT_EQ(prize.typeUI, 0);
  EXPECT_EQ(prize.indexUI, 0);
  EXPECT_FALSE(prize.options);
  EXPECT_EQ(sent(), asks(38, 0));
}

// The windows' View keys through the dispatcher: each shows the focused slot of its window.
TEST_F(ItemDetailsTest, TheViewKeysShowTheFocusedSlot) {
  auto& s = scr();
  s.currentCharViewInfo = Char::gIPtr();
  struct Row {
    int id, typeUI;
    ItemArray* items;
  };
  const Row rows[] = {
      {11083, 5, &me().arrItemBody},    {11088, 26, &s.arrItemQuanNam},
      {11089, 27, &s.arrItemQuanNu},    {11090, 28, &s.arrItemGiayNam},
      {11091, 29, &s.arrItemGiayNu},    {11093, 2, &s.arrItemWeapon},
      {11094, 6, &s.arrItemStack},      {11095, 7, &s.arrItemStackLock},
      {11096, 8, &s.arrItemGrocery},    {11097, 9, &s.arrItemGroceryLock},
      {11004, 25, &s.arrItemGangTayNu}, {11007, 24, &s.arrItemGangTayNam},
      {11009, 23, &s.arrItemAoNu},      {11011, 22, &s.arrItemAoNam},
      {11013, 21, &s.arrItemNonNu},     {11015, 20, &s.arrItemNonNam},
      {110923, 16, &s.arrItemLien},     {110924, 17, &s.arrItemNhan},
      {110925, 18, &s.arrItemNgocBoi},  {110926, 19, &s.arrItemPhu},
      {11017, 15, &s.arrItemBook},      {11019, 14, &s.arrItemStore},
      {11108, 3, &me().arrItemBag},     {13001, 32, &s.arrItemFashion},
      {14018, 34, &s.arrItemClanShop},  {14023, 35, &s.arrItemElites},
  };
  s.indexSelect = 1;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.id);
    auto shown = item(700, 0, 0, 1, r.typeUI);
    if (r.items->size() < 3) r.items->assign(3, nullptr);
    (*r.items)[1] = shown;
    s.isPaintItemInfo = false;
    screen().infoItem.reset();
    screen().actionPerform(r.id, {});
    EXPECT_EQ(screen().infoItem, shown);
    EXPECT_TRUE(s.isPaintItemInfo);
    EXPECT_EQ(sent(), asks(r.typeUI, 1));
    SendQueue::gI().clear();
  }
  // The bag grid's View, the own offer's View and the card's prize.
  me().arrItemBag[1] = bagStack;
  s.indexTitle = 1;
  s.arrItemTradeMe = {nullptr, item(701, 0, 0, 6, 3)};
  ItemTemplates::add(std::make_shared<ItemTemplate>(78, 3, 0, "Nhẫn", "", 0, 0, 0, false));
  s.arrItemSprin = {0, 78};
  const std::pair<int, std::vector<Sent>> keys[] = {
      {11023, asks(3, 1)}, {11030, asks(3, 6)}, {1507, asks(38, 0)}};
  for (const auto& [id, sends] : keys) {
    SCOPED_TRACE(id);
    screen().infoItem.reset();
    s.detailsAsked.clear();
    screen().actionPerform(id, {});
    EXPECT_TRUE(screen().infoItem);
    EXPECT_EQ(sent(), sends);
    SendQueue::gI().clear();
  }
}

TEST_F(ItemDetailsTest, TheStallEntryAndTheBuyMenu) {
  auto& s = scr();
  closeBar();
  s.isPaintAuctionBuy = true;
  auto stand = std::make_shared<ItemStands>();
  stand->item = item(600, 0, 0, 0, 37);
  stand->item->itemId = 0x01020304;
  s.arrItemStands = {stand, nullptr};
  for (int select : {1, 2, -1}) {
    s.indexSelect = select;
    screen().actionPerform(1505, {});
    EXPECT_FALSE(screen().infoItem);
  }
  s.indexSelect = 0;
  screen().actionPerform(1505, {});
  EXPECT_EQ(screen().infoItem, stand->item);
  EXPECT_EQ(sent(), (std::vector<Sent>{{104, {1, 2, 3, 4}}}));
  // The shop item's Buy key opens its menu: Buy one and Buy more, each with the item.
  auto goods = item(601, 0, 0, 3, 2);
  screen().actionPerform(11092, std::any(goods));
  const auto& menu = canvas().menu;
  ASSERT_TRUE(menu && menu->showMenu && menu->menuItems);
  ASSERT_EQ(menu->menuItems->size(), 2);
  const std::vector<Key> entries = {keyOf(menu->menuItems->elementAt(0)),
                                    keyOf(menu->menuItems->elementAt(1))};
  EXPECT_EQ(entries, (std::vector<Key>{{"Mua", 110921}, {"Mua nhiều", 110922}}));
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(std::any_cast<std::shared_ptr<Item>>(menu->menuItems->elementAt(i)->p), goods);
}

}  // namespace
}  // namespace qel
