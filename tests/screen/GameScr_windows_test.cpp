// The window state of the in-game screen: opening a window by its UI type (the flag, tab, items
// and requests of every type, the rectangle and the item-making slots), the ranking, versus,
// panel and trade openers through the dispatcher, and the closing keys.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "handlers/trade/ItemRecord.h"
#include "peer/ItemPayloads.h"
#include "peer/SocialPayloads.h"
#include "render/Graphics.h"
#include "render/RecordingBatch.h"
#include "render/mGraphics.h"
#include "screen/GameScr_nav_support.h"
#include "ui/Menu.h"
#include "ui/TField.h"
#include "world/Item.h"

namespace qel::test {
namespace {

using S = GameScrState;
using Flag = bool S::*;
using ItemArray = std::vector<std::shared_ptr<Item>>;

// Every window flag of the screen, of the windows opened by a UI type and otherwise.
const Flag kWindowFlags[] = {
    &S::isPaintWeapon,     &S::isPaintBox,         &S::isPaintStack,       &S::isPaintStackLock,
    &S::isPaintGrocery,    &S::isPaintGroceryLock, &S::isPaintUpGrade,     &S::isPaintUpPearl,
    &S::isPaintSplit,      &S::isPaintStore,       &S::isPaintLien,        &S::isPaintNhan,
    &S::isPaintNgocBoi,    &S::isPaintPhu,         &S::isPaintNonNam,      &S::isPaintNonNu,
    &S::isPaintAoNam,      &S::isPaintAoNu,        &S::isPaintGangTayNam,  &S::isPaintGangTayNu,
    &S::isPaintQuanNam,    &S::isPaintQuanNu,      &S::isPaintGiayNam,     &S::isPaintGiayNu,
    &S::isPaintConvert,    &S::isPaintEliteShop,   &S::isPaintAuctionSale, &S::isPaintAuctionBuy,
    &S::isPaintLatHinh,    &S::isPaintAuto,        &S::isPaintLuyenThach,  &S::isPaintTinhLuyen,
    &S::isPaintDichChuyen, &S::isPaintLuyenNgoc,   &S::isPaintSocket,      &S::isPaintDelivery,
    &S::isPaintGemRoast,   &S::isPaintGemExtract,  &S::isPaintKhamNgoc,    &S::isPaintDotPha,
    &S::isPaintInfoMe,     &S::isPaintRankedList,  &S::isPaintDunList,     &S::isPaintTrade,
    &S::isPaintItemInfo,   &S::isPaintAlert,       &S::isPaintTask,        &S::isPaintParty,
    &S::isPaintFindParty,  &S::isPaintFriend,      &S::isPaintEnemies,     &S::isPaintZone,
    &S::isPaintMessage,    &S::isPaintClan,        &S::isPaintCharInMap,   &S::isPaintVXMM,
    &S::isPaintPickItem,   &S::isPaintDelItem,     &S::isPaintThrowItem,
};

std::vector<Flag> openFlags() {
  std::vector<Flag> out;
  for (Flag f : kWindowFlags)
    if (GameScr::st().*f) out.push_back(f);
  return out;
}

constexpr int kKept = 77;  // a tab no window has: the opener left it

enum class Prep { none, ask, box, every, fresh };

class WindowsTest : public NavTest {
 protected:
  void SetUp() override {
    NavTest::SetUp();
    screen();  // made first: the screen prints its menu position when it is made
  }
  static std::shared_ptr<Command> kept() {
    static auto k = std::make_shared<Command>("kept", 1);
    return k;
  }
  // Nothing open, no list held, no box, keys that an opener would replace.
  static void plain() {
    screen().resetButton();
    auto& s = scr();
    s.itemListHeld.fill(false);
    for (ItemArray* list : {&s.arrItemWeapon, &s.arrItemStore, &s.arrItemBook, &s.arrItemFashion,
                            &s.arrItemClanShop, &s.arrItemElites, &s.arrItemNonNam})
      list->clear();
    me().arrItemBox.clear();
    s.indexMenu = kKept;
    screen().left = screen().center = kept();
    SendQueue::gI().clear();
  }
  static std::vector<Sent> asked(int typeUI) {
    return {{-30, {0x99, static_cast<uint8_t>(typeUI)}}};
  }
};

struct Row {
  int type;
  Flag flag;  // none: no window
  int tab;
  Prep prep;
  ItemArray S::*items = nullptr;
  size_t slots = 0;
};
// The windows the server opens by UI type.
const Row kTypeWindows[] = {
    {2, &S::isPaintWeapon, 0, Prep::ask, &S::arrItemWeapon},
    {4, &S::isPaintBox, 0, Prep::box},
    {6, &S::isPaintStack, 0, Prep::ask, &S::arrItemStack},
    {7, &S::isPaintStackLock, 0, Prep::ask, &S::arrItemStackLock},
    {8, &S::isPaintGrocery, 0, Prep::ask, &S::arrItemGrocery},
    {9, &S::isPaintGroceryLock, 0, Prep::ask, &S::arrItemGroceryLock},
    {10, &S::isPaintUpGrade, 0, Prep::fresh, &S::arrItemUpGrade, 18},
    {11, &S::isPaintUpPearl, 0, Prep::fresh, &S::arrItemUpPeal, 24},
    {12, &S::isPaintUpPearl, 0, Prep::fresh, &S::arrItemUpPeal, 24},
    {13, &S::isPaintSplit, 0, Prep::fresh, &S::arrItemSplit, 24},
    {14, &S::isPaintStore, 0, Prep::ask, &S::arrItemStore},
    {15, &S::isPaintStore, 1, Prep::ask, &S::arrItemBook},
    {16, &S::isPaintLien, 0, Prep::ask, &S::arrItemLien},
    {17, &S::isPaintNhan, 0, Prep::ask, &S::arrItemNhan},
    {18, &S::isPaintNgocBoi, 0, Prep::ask, &S::arrItemNgocBoi},
    {19, &S::isPaintPhu, 0, Prep::ask, &S::arrItemPhu},
    {20, &S::isPaintNonNam, 0, Prep::ask, &S::arrItemNonNam},
    {21, &S::isPaintNonNu, 0, Prep::ask, &S::arrItemNonNu},
    {22, &S::isPaintAoNam, 0, Prep::ask, &S::arrItemAoNam},
    {23, &S::isPaintAoNu, 0, Prep::ask, &S::arrItemAoNu},
    {24, &S::isPaintGangTayNam, 0, Prep::ask, &S::arrItemGangTayNam},
    {25, &S::isPaintGangTayNu, 0, Prep::ask, &S::arrItemGangTayNu},
    {26, &S::isPaintQuanNam, 0, Prep::ask, &S::arrItemQuanNam},
    {27, &S::isPaintQuanNu, 0, Prep::ask, &S::arrItemQuanNu},
    {28, &S::isPaintGiayNam, 0, Prep::ask, &S::arrItemGiayNam},
    {29, &S::isPaintGiayNu, 0, Prep::ask, &S::arrItemGiayNu},
    {31, &S::isPaintUpGrade, 0, Prep::fresh, &S::arrItemUpGrade, 18},
    {32, &S::isPaintStore, 2, Prep::ask, &S::arrItemFashion},
    {33, &S::isPaintConvert, 0, Prep::fresh, &S::arrItemConvert, 3},
    {34, &S::isPaintStore, 3, Prep::ask, &S::arrItemClanShop},
    {35, &S::isPaintEliteShop, 0, Prep::ask, &S::arrItemElites},
    {36, &S::isPaintAuctionSale, 0, Prep::none},
    {37, &S::isPaintAuctionBuy, kKept, Prep::none},
    {38, &S::isPaintLatHinh, kKept, Prep::none},
    {40, &S::isPaintAuto, kKept, Prep::none},
    {43, &S::isPaintLuyenThach, 0, Prep::fresh, &S::arrItemUpPeal, 24},
    {44, &S::isPaintTinhLuyen, 0, Prep::fresh, &S::arrItemSplit, 24},
    {45, &S::isPaintDichChuyen, 0, Prep::fresh, &S::arrItemSplit, 24},
    {46, &S::isPaintLuyenNgoc, 0, Prep::fresh, &S::arrItemSplit, 24},
    {47, &S::isPaintSocket, 0, Prep::fresh, &S::arrItemUpGrade, 18},
    {48, &S::isPaintDelivery, 0, Prep::fresh, &S::arrItemSplit, 18},
    {49, &S::isPaintGemRoast, 0, Prep::none},
    {50, &S::isPaintGemExtract, 0, Prep::none},
    {52, &S::isPaintStore, 52, Prep::every},
    {53, &S::isPaintKhamNgoc, 0, Prep::fresh, &S::arrItemSplit, 24},
    {90, &S::isPaintDotPha, 0, Prep::fresh, &S::arrItemUpGrade, 18},
};

TEST_F(WindowsTest, EveryUITypeOpensItsWindowWithItsItems) {
  std::vector<Row> all(std::begin(kTypeWindows), std::end(kTypeWindows));
  for (int type : {30, 3, 5, 39, 41, 42, 51, 54, 89, 91, 0, 1, -56, 127, -128})
    all.push_back({type, nullptr, kKept, Prep::none});
  for (const Row& r : all) {
    SCOPED_TRACE(r.type);
    plain();
    auto& s = scr();
    s.isCoinUpPearl = r.type != 11;  // 11 sets it, 12 clears it, the others leave it
    s.isGoldUpgrade = false;
    // A working array holding a leftover, a list held empty.
    if (r.prep == Prep::fresh) (s.*r.items).assign(2, std::make_shared<Item>());
    LogCapture log;
    screen().doOpenUI(r.type);
    EXPECT_EQ(log.out(), "OpenUI: " + std::to_string(r.type) + "\n");
    EXPECT_EQ(openFlags(), r.flag ? std::vector<Flag>{r.flag} : std::vector<Flag>{});
    EXPECT_EQ(s.isCoinUpPearl, r.type != 12);
    EXPECT_EQ(s.isGoldUpgrade, r.type == 31);
    EXPECT_EQ(s.indexMenu, r.tab);
    const bool asks = r.prep == Prep::ask || r.prep == Prep::box || r.prep == Prep::every;
    EXPECT_EQ(sent(), asks ? asked(r.type) : std::vector<Sent>{});
    if (r.prep == Prep::fresh) {
      EXPECT_EQ(s.*r.items, ItemArray(r.slots));
    } else if (r.items) {
      EXPECT_TRUE((s.*r.items).empty());  // asked for, not made
    }
    // The stall list's command bar puts its own "Đóng".
    const Key close = r.type == 37 ? Key{"Đóng", 11066} : Key{"Đóng", 11021};
    EXPECT_EQ(keyOf(screen().right), close);
    const bool recomputed = r.type == 37 || r.type == 38 || r.type == 40;
    if (!recomputed) {
      EXPECT_EQ(screen().left, kept());
      EXPECT_EQ(screen().center, kept());
    }
    EXPECT_EQ(s.indexTitle, r.type == 38 || r.type == 40 ? 1 : 0);
    EXPECT_EQ(s.indexRow, r.type == 40 ? 0 : -1);
    EXPECT_EQ((std::array<int, 4>{s.popupX, s.popupY, s.popupW, s.popupH}),
              (std::array<int, 4>{73, 10, 175, 200}));
  }
}

TEST_F(WindowsTest, TheItemMakingSlotsFollowTheRectangleForEveryType) {
  struct Case {
    int cell, type;
    std::array<int, 9> x, y;
  };
  // The 175-wide rectangle at (73, 10): its half is 87; a cell of 21 halves to 10.
  const Case cases[] = {
      {28,
       53,
       {147, 77, 147, 77, 147, 147, 77, 147, 147},
       {76, 44, 44, 126, 126, 126, 166, 166, 166}},
      {21,
       30,
       {147, 77, 151, 77, 147, 151, 77, 147, 151},
       {69, 44, 44, 105, 105, 105, 138, 138, 138}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    plain();
    scr().indexSize = c.cell;
    screen().doOpenUI(c.type);
    EXPECT_EQ(screen().gemSlotX, c.x);
    EXPECT_EQ(screen().gemSlotY, c.y);
  }
}

TEST_F(WindowsTest, OpeningEdgeCases) {
  auto& s = scr();
  plain();
  // 31 then 10 keeps the second mode; only closing clears it.
  screen().doOpenUI(31);
  screen().doOpenUI(10);
  EXPECT_TRUE(s.isGoldUpgrade);
  screen().resetButton();
  EXPECT_FALSE(s.isGoldUpgrade);
  // A shop asks again while its list has not come, and not once it has.
  plain();
  screen().doOpenUI(2);
  screen().doOpenUI(2);
  EXPECT_EQ(sent().size(), 2u);
  dispatch(33, kit::windowList(2, {}));
  SendQueue::gI().clear();
  screen().doOpenUI(2);
  EXPECT_TRUE(sent().empty());
  // The box: asked while the own box is absent only.
  plain();
  me().arrItemBox.assign(3, nullptr);
  screen().doOpenUI(4);
  EXPECT_TRUE(sent().empty());
  // 11 then 12: one window, the second mode.
  plain();
  screen().doOpenUI(11);
  screen().doOpenUI(12);
  EXPECT_TRUE(s.isPaintUpPearl);
  EXPECT_FALSE(s.isCoinUpPearl);
  // Two windows at once, the tab of the last.
  plain();
  screen().doOpenUI(14);
  screen().doOpenUI(10);
  EXPECT_EQ(openFlags(), (std::vector<Flag>{&S::isPaintUpGrade, &S::isPaintStore}));
  EXPECT_EQ(s.indexMenu, 0);
  // The server's byte 200 is -56: nothing opens and no mark is read.
  plain();
  LogCapture log;
  dispatch(30, kit::titledWindow(-56, "Hộp", "Lấy"));
  EXPECT_EQ(log.out(), "OpenUI: -56\n");
  EXPECT_TRUE(openFlags().empty());
  EXPECT_EQ(s.svTitle, "Hộp");
  EXPECT_EQ(s.svAction, "Lấy");
  // The sale window: its item emptied and a new price field each time.
  plain();
  s.itemSell = std::make_shared<Item>();
  screen().doOpenUI(36);
  const auto field = screen().textField;
  ASSERT_TRUE(field);
  EXPECT_FALSE(s.itemSell);
  EXPECT_EQ(
      (std::array<int, 4>{field->inputType, field->maxTextLenght, field->width, field->height}),
      (std::array<int, 4>{1, 9, 100, 2 + mScreen::st().ITEM_HEIGHT}));
  screen().resetButton();
  EXPECT_EQ(screen().textField, field);  // closing keeps it
  screen().doOpenUI(36);
  EXPECT_NE(screen().textField, field);
  // Card flip: the prizes gone; gem polishing and extraction: the single slot emptied.
  plain();
  s.arrItemSprin = {1, 2, 3};
  screen().doOpenUI(38);
  EXPECT_TRUE(s.arrItemSprin.empty());
  for (int type : {49, 50}) {
    s.itemSplit = std::make_shared<Item>();
    screen().doOpenUI(type);
    EXPECT_FALSE(s.itemSplit) << type;
  }
}

TEST_F(WindowsTest, ServerOpenersOfTheListsPanelAndTrade) {
  auto& s = scr();
  // Ranking (121) and versus list (100): every window closed, the key lock, row 0, no left or
  // centre key.
  for (int command : {121, 100}) {
    SCOPED_TRACE(command);
    plain();
    s.isPaintBox = true;
    dispatch(command, Buf{0});
    EXPECT_EQ(openFlags(),
              (std::vector<Flag>{command == 121 ? &S::isPaintRankedList : &S::isPaintDunList}));
    EXPECT_TRUE(screen().windowKeyLock);
    EXPECT_EQ(s.indexRow, 0);
    EXPECT_EQ(screen().right, screen().cmdCloseAll);
    EXPECT_FALSE(screen().left);
    EXPECT_FALSE(screen().center);
    EXPECT_EQ(s.popupW, 175);
  }
  // Another player's details (93): the panel on his information tab beside the open box.
  plain();
  s.isPaintBox = true;
  kit::PeerPanel other;
  other.charId = world::kOtherId;
  dispatch(93, kit::playerPanel(other));
  EXPECT_EQ(openFlags(), (std::vector<Flag>{&S::isPaintBox, &S::isPaintInfoMe}));
  EXPECT_EQ(s.indexMenu, 3);
  EXPECT_EQ(screen().right, screen().cmdCloseAll);
  EXPECT_EQ(s.currentCharViewInfo->charID, world::kOtherId);
  // A trade (37) while one is open: the old one cancelled first, the new one empty.
  plain();
  dispatch(37, kit::tradeOpen("Bình"));
  s.arrItemTradeOrder[0] = std::make_shared<Item>();
  s.coinTradeOrder = 40;
  screen().tradeItemName = "Áo";
  SendQueue::gI().clear();
  dispatch(37, kit::tradeOpen("Chi"));
  EXPECT_EQ(sent(), (std::vector<Sent>{{57, {}}}));
  EXPECT_EQ(s.arrItemTradeMe, ItemArray(12));
  EXPECT_EQ(s.arrItemTradeOrder, ItemArray(12));
  EXPECT_EQ(s.coinTradeOrder, 0);
  EXPECT_EQ(screen().tradeItemName, "");
  EXPECT_EQ(screen().tradeName, "Chi");
  EXPECT_EQ(s.indexMenu, 0);
  EXPECT_EQ(screen().right, screen().cmdCloseAll);
}

TEST_F(WindowsTest, TheClosingKeys) {
  auto& s = scr();
  // The screen's Close (11021): the server's texts go with the windows.
  plain();
  dispatch(30, kit::titledWindow(4, "Rương", "Lấy ra"));
  ASSERT_EQ(screen().right, screen().cmdCloseAll);
  press(13);
  screen().updateKey();
  EXPECT_TRUE(openFlags().empty());
  EXPECT_EQ(s.svTitle, "");
  EXPECT_EQ(s.svAction, "");
  EXPECT_EQ(screen().left, screen().menu);
  EXPECT_EQ(screen().right, screen().cmdFocus);
  // A tab opener puts Close (11060) on the right; it closes the panel and every window.
  for (int tab : {0, 4, 6}) {
    SCOPED_TRACE(tab);
    plain();
    s.isPaintBox = true;
    s.currentCharViewInfo = Char::gIPtr();
    s.indexMenu = tab;
    screen().doMiniMenuInforMe();
    EXPECT_EQ(keyOf(screen().right), (Key{"Đóng", 11060}));
    screen().right->performAction();
    EXPECT_TRUE(openFlags().empty());
    EXPECT_EQ(s.indexMenu, 0);
    EXPECT_EQ(screen().left, screen().menu);
  }
  // The own panel's Close (11086) does the same.
  plain();
  s.isPaintInfoMe = true;
  s.indexMenu = 2;
  screen().actionPerform(11086, {});
  EXPECT_TRUE(openFlags().empty());
  EXPECT_EQ(s.indexMenu, 0);
  // Both closes of the own panel open the Myself menu; with it gone too, the left soft key's
  // F1 reaches the menu action.
  EXPECT_TRUE(GameCanvas::st().menu->showMenu);
  GameCanvas::st().menu->showMenu = false;
  auto recorder = std::make_shared<RecordingListener>();
  screen().menu->actionListener = recorder;
  press(12);
  screen().updateKey();
  screen().menu->actionListener.reset();
  EXPECT_EQ(recorder->actions, (std::vector<int>{11000}));
}

// A window the server opens while the personal panel shows, on any of its tabs, takes the
// panel's place: the panel closes as every window closes, and the screen shows, keys and asks
// for what a screen without the panel does.
TEST_F(WindowsTest, AWindowTheServerOpensTakesThePersonalPanelsPlaceOnEveryTab) {
  auto& s = scr();
  RecordingBatch batch(1024, 600);
  Graphics context(&batch);
  mGraphics g(&context);
  struct Shown {
    std::vector<Flag> open;
    int tab, select, row;
    Key left, center, right;
    std::vector<Sent> asked;
    std::vector<std::string> painted;
  };
  LogCapture log;  // the opener's "OpenUI: " lines
  const auto serverOpens = [&](int typeUI) {
    SendQueue::gI().clear();
    dispatch(30, kit::titledWindow(typeUI, "", ""));
    Shown now{openFlags(),
              s.indexMenu,
              s.indexSelect,
              s.indexRow,
              keyOf(screen().left),
              keyOf(screen().center),
              keyOf(screen().right),
              sent(),
              {}};
    batch.begin();
    screen().paintWindows(g);
    batch.end();
    now.painted = s.windowsPainted;
    return now;
  };
  for (const Row& r : kTypeWindows) {
    SCOPED_TRACE(r.type);
    plain();
    screen().resetButton();
    const Shown alone = serverOpens(r.type);
    ASSERT_EQ(alone.open, std::vector<Flag>{r.flag});
    for (int tab = 0; tab < 8; ++tab) {
      SCOPED_TRACE(tab);
      plain();
      // The Myself menu's opener of the tab, a slot and a row of the panel focused.
      screen().actionPerform(1100011 + tab, {});
      s.indexSelect = 3;
      s.indexRow = 2;
      ASSERT_EQ(openFlags(), std::vector<Flag>{&S::isPaintInfoMe});
      ASSERT_EQ(s.indexMenu, tab);
      const Shown over = serverOpens(r.type);
      EXPECT_EQ(over.open, alone.open);
      EXPECT_EQ((std::array{over.tab, over.select, over.row}),
                (std::array{alone.tab, alone.select, alone.row}));
      EXPECT_EQ((std::array{over.left, over.center, over.right}),
                (std::array{alone.left, alone.center, alone.right}));
      EXPECT_EQ(over.asked, alone.asked);
      EXPECT_EQ(over.painted, alone.painted);
    }
  }
}

}  // namespace
}  // namespace qel::test
