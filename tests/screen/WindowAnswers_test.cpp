// The answers of the item windows through the dispatcher: a window's message closed, the typed
// thresholds, the consignment and clan item menus, the clan item's details, the card choice and
// its wait on the manual clock, the start of the gem and refine windows and the info page.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "screen/SocialTestSupport.h"
#include "ui/InputDlg.h"
#include "ui/MsgDlg.h"
#include "ui/TField.h"
#include "world/Clan.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"

namespace qel {
namespace {

using test::Entries;
using test::request;
using test::Sent;

std::shared_ptr<Item> itemOf(int templateId, int slot) {
  auto item = std::make_shared<Item>();
  item->template_ = std::make_shared<ItemTemplate>(static_cast<int16_t>(templateId), 0, 0, "Vật",
                                                   "", 0, 0, 0, false);
  item->indexUI = slot;
  return item;
}

class WindowAnswersTest : public test::SocialTest {
 protected:
  void SetUp() override {
    SocialTest::SetUp();
    canvas().currentDialog.reset();
    Char::st().clan.reset();
  }
  static GameCanvasState& canvas() { return GameCanvas::st(); }
  static bool refused() {
    const auto& log = canvas().dialogLog;
    return canvas().currentDialog == canvas().msgdlg && !log.empty() &&
           log.back().find(mResources::t().gameUZ) != std::string::npos;
  }
};

TEST_F(WindowAnswersTest, TheTypedThresholds) {
  struct Case {
    const char* typed;
    bool stored;
  };
  const Case cases[] = {{"9", false},   {"91", false}, {"", false},  {"ab", false},
                        {" 50", false}, {"10", true},  {"90", true}, {"55", true}};
  CharState& cs = Char::st();
  for (int id : {1511, 1512}) {
    int& value = id == 1511 ? cs.aHpValue : cs.aMpValue;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(id) + " \"" + c.typed + "\"");
      value = 33;
      canvas().dialogLog.clear();
      canvas().inputDlg->show("?", nullptr, 1);
      canvas().inputDlg->tfInput->text = c.typed;
      EXPECT_TRUE(act(id).empty());
      EXPECT_EQ(value, c.stored ? std::stoi(c.typed) : 33);
      EXPECT_EQ(refused(), !c.stored);
      EXPECT_EQ(canvas().currentDialog == nullptr, c.stored);
    }
  }
}

TEST_F(WindowAnswersTest, TheConsignmentAndClanItemMenusAndTheClanItemDetails) {
  for (auto [coins, menu] : {std::pair{4999, Entries{{"Bỏ ra", 15001, ""}}},
                             std::pair{5000, Entries{{"Bỏ ra", 15001, ""}, {"Bán", 15002, ""}}}}) {
    me().xu = coins;
    EXPECT_EQ(menuOf(1500), menu) << coins;
  }
  // No clan record: no menu and no details.
  scr().indexSelect = 0;
  EXPECT_TRUE(menuOf(1508).empty());
  scr().isPaintItemInfo = true;
  act(1509);
  EXPECT_FALSE(scr().isPaintItemInfo);

  auto clan = std::make_shared<Clan>();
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
  scr().indexSelect = 3;
  EXPECT_THROW(act(1508), GameError);
  EXPECT_THROW(act(1509), GameError);
  scr().indexSelect = 1;
  screen().gameHN.reset();
  act(1509);
  EXPECT_EQ(screen().gameHN, clan->items[1]);
  EXPECT_TRUE(scr().isPaintItemInfo);
  scr().indexSelect = -1;
  act(1509);
  EXPECT_FALSE(scr().isPaintItemInfo);
}

TEST_F(WindowAnswersTest, TheCardChoiceAndItsWaitOnTheSlotClock) {
  // A result on show: dropped, no request, a new "Chọn".
  scr().arrItemSprin = {1, 2, 3};
  scr().cardValue = 500;
  scr().indexCard = 4;
  scr().isPaintItemInfo = true;
  EXPECT_TRUE(act(1506).empty());
  EXPECT_TRUE(scr().arrItemSprin.empty());
  EXPECT_EQ(scr().cardValue, 0);
  EXPECT_EQ(scr().indexCard, -1);
  EXPECT_FALSE(scr().isPaintItemInfo);
  EXPECT_EQ(test::keyOf(screen().left), (test::Key{"Chọn", 1506}));

  // Face down: one request and the wait, closed by the answer or 10,000 ms on.
  struct Case {
    bool answered;
    int64_t waited;
    bool open;
  };
  for (const Case& c :
       {Case{false, 9'999, true}, Case{false, 10'000, false}, Case{true, 10'000, false}}) {
    SCOPED_TRACE(c.waited);
    scr().indexSelect = 7;
    EXPECT_EQ(act(1506), std::vector<Sent>{request(-28, {0xB8, 7})});
    EXPECT_EQ(scr().indexCard, 7);
    ASSERT_EQ(canvas().currentDialog, canvas().msgdlg);
    if (c.answered) GameCanvas::endDlg();
    screen().updateOpenWindows();
    clock->advance(c.waited);
    screen().updateOpenWindows();
    EXPECT_EQ(canvas().currentDialog != nullptr, c.open);
    EXPECT_TRUE(requestsOf([] {}).empty());
    // A question shown after the answer is not closed by the wait's deadline.
    if (c.answered) {
      GameCanvas::startOKDlg("?");
      clock->advance(20'000);
      screen().updateOpenWindows();
      EXPECT_NE(canvas().currentDialog, nullptr);
    }
    GameCanvas::endDlg();
    clock->advance(20'000);
  }
}

TEST_F(WindowAnswersTest, TheGemAndRefineWindowsStartByTheFirstOpenOne) {
  auto& s = scr();
  s.itemSplit = itemOf(5, 2);
  // Twenty transfer crystals, which the transfer request needs, and a gap.
  s.arrItemSplit = {nullptr};
  for (int k = 0; k < 20; ++k) s.arrItemSplit.push_back(itemOf(454, 3 + k));
  struct Case {
    bool GameScrState::*open;
    std::function<void(Service&)> request;
  };
  const Case cases[] = {
      {&GameScrState::isPaintTinhLuyen,
       [&](Service& v) { v.tinhluyen(s.itemSplit, s.arrItemSplit); }},
      {&GameScrState::isPaintDichChuyen,
       [&](Service& v) { v.dichchuyen(s.itemSplit, s.arrItemSplit); }},
      {&GameScrState::isPaintLuyenNgoc,
       [&](Service& v) { v.ngockham(1, nullptr, s.itemSplit, s.arrItemSplit); }},
      {&GameScrState::gameMN, [&](Service& v) { v.ngockham(2, nullptr, s.itemSplit, {}); }},
      {&GameScrState::gameMO, [&](Service& v) { v.ngockham(3, nullptr, s.itemSplit, {}); }},
  };
  for (size_t k = 0; k < std::size(cases); ++k) {
    SCOPED_TRACE(k);
    // This window and every later one open: the first decides.
    for (size_t j = 0; j < std::size(cases); ++j) s.*cases[j].open = j >= k;
    const std::vector<Sent> expected = requestsOf([&] { cases[k].request(Service::gI()); });
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(act(111031), expected);
  }
  for (const Case& c : cases) s.*c.open = false;
  EXPECT_TRUE(act(111031).empty());
}

TEST_F(WindowAnswersTest, AWindowMessageClosesAndTheInfoPageSwitches) {
  GameCanvas::startOKDlg("?");
  screen().left = std::make_shared<Command>("x", 5);
  screen().center = std::make_shared<Command>("y", 6);
  EXPECT_TRUE(act(2).empty());
  EXPECT_EQ(canvas().currentDialog, nullptr);
  EXPECT_EQ(test::keyOf(screen().left), (test::Key{"-", 0}));
  EXPECT_EQ(test::keyOf(screen().center), (test::Key{"-", 0}));

  scr().scrMain = std::make_shared<Scroll>();
  for (bool page : {true, false}) {
    scr().indexRow = 3;
    scr().scrMain->cmy = scr().scrMain->cmtoY = 30;
    act(110854);
    EXPECT_EQ(scr().isInfoPageTwo, page);
    EXPECT_EQ(scr().indexRow, 0);
    EXPECT_EQ(scr().scrMain->cmy + scr().scrMain->cmtoY, 0);
  }
}

TEST_F(WindowAnswersTest, TheWindowRowsQueueTheirBytes) {
  me().arrItemBag.assign(10, nullptr);
  const auto stack = me().arrItemBag[3] = itemOf(16, 3);
  stack->quantity = 7;
  scr().indexSelect = 3;
  scr().indextabTrangbi = 0;
  struct Case {
    int id;
    std::function<void()> before;
    std::any arg;
    std::vector<Sent> wire;
  };
  const auto none = [] {};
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
      {11058,
       [] { canvas().inputDlg->tfInput->text = "5"; },
       stack,
       {request(14, {3, 0, 0, 0, 5})}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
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
    const auto item = itemOf(1, 2);
    item->typeUI = c.typeUI;
    scr().*c.list = {nullptr, nullptr, item};
    screen().gameHN.reset();
    act(c.id);
    EXPECT_EQ(screen().gameHN, item);
  }
}

}  // namespace
}  // namespace qel
