// The own side of a trade (the offer's slots and refusals, the coins, the lock's bytes and the
// accept's wait box) and the box window's coin menus with their amount checks.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Clock.h"
#include "render/mFont.h"
#include "screen/GameScr_nav_support.h"
#include "ui/InfoDlg.h"
#include "ui/InputDlg.h"
#include "ui/Menu.h"
#include "ui/MsgDlg.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/Item.h"

namespace qel {
namespace {

using test::Sent;
using Entry = std::pair<std::string, int>;
using Entries = std::vector<Entry>;

std::shared_ptr<Item> bagItem(int slot, bool locked = false) {
  auto item = std::make_shared<Item>();
  item->typeUI = 3;
  item->indexUI = slot;
  item->isLock = locked;
  return item;
}

Sent request(int command, std::initializer_list<int> payload) {
  peer::Buf out;
  for (int b : payload) out.push_back(static_cast<uint8_t>(b));
  return Sent{command, out};
}

class TradeTest : public test::NavTest {
 protected:
  void SetUp() override {
    NavTest::SetUp();
    scr().isPaintTrade = true;
    scr().arrItemTradeMe = ItemArray(12);
    me().arrItemBag = ItemArray(20);
    for (int k = 0; k < 20; ++k) me().arrItemBag[static_cast<size_t>(k)] = bagItem(k);
  }
  static GameCanvasState& canvas() { return GameCanvas::st(); }
  static InputDlg& input() { return *canvas().inputDlg; }
  static std::vector<Sent> act(int id, const std::any& p = {}) {
    return requestsOf([&] { screen().actionPerform(id, p); });
  }
  static bool messageShows(const std::string& text) {
    const MsgDlg& dlg = *canvas().msgdlg;
    return canvas().currentDialog == canvas().msgdlg &&
           dlg.info == mFont::tahoma_7b_white().wrapText(text, canvas().w - 2 * dlg.padLeft - 40);
  }
  // Opens the coin dialog by its key, types the text and accepts it.
  static std::vector<Sent> typeCoins(int opener, const std::string& text) {
    act(opener);
    input().tfInput->text = text;
    return act(input().center->idAction, input().center->p);
  }
  static std::vector<int> offered() {
    std::vector<int> out;
    for (const auto& it : scr().arrItemTradeMe) out.push_back(it ? it->indexUI : -1);
    return out;
  }
};

TEST_F(TradeTest, SelectMovesTheBagItemIntoTheFirstFreeSlot) {
  scr().arrItemTradeMe[0] = bagItem(10);
  scr().arrItemTradeMe[2] = bagItem(11);
  me().arrItemBag[10] = me().arrItemBag[11] = nullptr;
  screen().left = screen().cmdTradeLock;
  scr().indexSelect = 4;
  const auto item = me().arrItemBag[4];
  EXPECT_TRUE(act(11029).empty());
  EXPECT_EQ(scr().arrItemTradeMe[1], item);
  EXPECT_EQ(me().arrItemBag[4], nullptr);
  EXPECT_EQ(canvas().currentDialog, nullptr);
  // An empty bag slot does nothing.
  EXPECT_TRUE(act(11029).empty());
  EXPECT_EQ(offered(), (std::vector<int>{10, 4, 11, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
}

TEST_F(TradeTest, TheBagItemsTradeMenu) {
  act(11028);
  Entries entries;
  for (const auto& c : GameCanvas::st().menu->menuItems->snapshot())
    entries.emplace_back(c->caption, c->idAction);
  EXPECT_EQ(entries, (Entries{{"Chọn", 11029}, {"Chuyển xu", 11036}}));
}

TEST_F(TradeTest, TheOffersRefusals) {
  struct Case {
    const char* what;
    std::vector<int> taken;  // the offer's filled slots
    bool locked;
    std::string text;
  };
  const std::vector<int> all{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  const Case cases[] = {
      {"the 13th item", all, false, mResources::t().tradeFullNotice},
      {"a locked item", {}, true, mResources::t().onlyUnlockedNotice},
      {"a locked item with a full offer", all, true, mResources::t().onlyUnlockedNotice},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scr().arrItemTradeMe = ItemArray(12);
    for (int k : c.taken) scr().arrItemTradeMe[static_cast<size_t>(k)] = bagItem(19);
    me().arrItemBag[12] = bagItem(12, c.locked);
    const ItemArray bag = me().arrItemBag, offer = scr().arrItemTradeMe;
    scr().indexSelect = 12;
    EXPECT_TRUE(act(11029).empty());
    EXPECT_EQ(me().arrItemBag, bag);
    EXPECT_EQ(scr().arrItemTradeMe, offer);
    EXPECT_TRUE(messageShows(c.text));
    EXPECT_EQ(test::keyOf(canvas().msgdlg->center), test::Key("Đóng", 2));
    EXPECT_EQ(canvas().msgdlg->left, nullptr);
    EXPECT_EQ(canvas().msgdlg->right, nullptr);
  }
}

TEST_F(TradeTest, CoinsMoveIntoTheOfferWithoutARequest) {
  me().xu = 1000;
  act(11036);
  ASSERT_EQ(canvas().currentDialog, canvas().inputDlg);
  EXPECT_EQ(input().tfInput->inputType, 1);
  EXPECT_EQ(test::keyOf(input().center), test::Key("Đồng ý", 110361));
  EXPECT_EQ(input().left->idAction, 8882);

  struct Case {
    std::string text;
    int coinTrade;
    int64_t xu;
    std::string refusal;  // "" when the dialog just closes
  };
  const Case cases[] = {
      {"100", 100, 900, ""},
      {"50", 150, 850, ""},
      {"851", 150, 850, mResources::t().sendCoinsShortNotice},
      {"0", 150, 850, ""},
      {"-5", 150, 850, ""},
      {"abc", 150, 850, ""},
      {"", 150, 850, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_TRUE(typeCoins(11036, c.text).empty());
    EXPECT_EQ(scr().coinTrade, c.coinTrade);
    EXPECT_EQ(me().xu, c.xu);
    if (c.refusal.empty())
      EXPECT_EQ(canvas().currentDialog, nullptr);
    else
      EXPECT_EQ(canvas().dialogLog.back(), "OK:" + c.refusal);
  }
}

TEST_F(TradeTest, TheCoinOfferCannotPassItsLargestValue) {
  me().xu = 5'000'000'000;
  scr().coinTrade = 2'147'483'600;
  EXPECT_TRUE(typeCoins(11036, "100").empty());
  EXPECT_EQ(canvas().dialogLog.back(), "OK:" + mResources::t().sendCoinsShortNotice);
  EXPECT_EQ(scr().coinTrade, 2'147'483'600);
  EXPECT_EQ(me().xu, 5'000'000'000);
  EXPECT_TRUE(typeCoins(11036, "47").empty());
  EXPECT_EQ(scr().coinTrade, 2'147'483'647);
  EXPECT_EQ(me().xu, 5'000'000'000 - 47);
  EXPECT_EQ(canvas().currentDialog, nullptr);
  // The largest offer typed at once leaves the rest of the balance, in 64 bits.
  scr().coinTrade = 0;
  me().xu = 5'000'000'000;
  EXPECT_TRUE(typeCoins(11036, "2147483647").empty());
  EXPECT_EQ(scr().coinTrade, 2'147'483'647);
  EXPECT_EQ(me().xu, 2'852'516'353);
  EXPECT_EQ(canvas().currentDialog, nullptr);
}

TEST_F(TradeTest, TheLockSendsTheCoinsAndTheFilledSlotsInOrder) {
  struct Case {
    const char* what;
    int coins;
    std::vector<std::pair<int, int>> slots;  // offer slot, bag slot
    int partner;
    Sent wire;
    bool timed;
  };
  const Case cases[] = {
      {"empty, locked first", 0, {}, 0, request(45, {0, 0, 0, 0, 0}), false},
      {"two items and coins, locked second",
       100,
       {{0, 7}, {3, 2}},
       1,
       request(45, {0, 0, 0, 0x64, 2, 7, 2}),
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clock->advance(3000);
    scr().arrItemTradeMe = ItemArray(12);
    for (auto [slot, bag] : c.slots) scr().arrItemTradeMe[static_cast<size_t>(slot)] = bagItem(bag);
    scr().coinTrade = c.coins;
    scr().typeTrade = 0;
    scr().typeTradeOrder = c.partner;
    scr().timeTrade = 0;
    screen().left.reset();
    EXPECT_EQ(act(11032), std::vector<Sent>{c.wire});
    EXPECT_EQ(scr().typeTrade, 1);
    EXPECT_EQ(scr().timeTrade, c.timed ? static_cast<int>(Clock::now() / 1000 + 5) : 0);
    EXPECT_EQ(screen().left, screen().cmdTradeAccept);
  }
}

TEST_F(TradeTest, AcceptingSecondShowsTheWaitBox) {
  for (int partner : {0, 1, 2}) {
    SCOPED_TRACE(partner);
    InfoDlg::hide();
    scr().typeTrade = 1;
    scr().typeTradeOrder = partner;
    EXPECT_EQ(act(11033), std::vector<Sent>{request(46, {})});
    EXPECT_EQ(scr().typeTrade, 2);
    const InfoDlgState& box = InfoDlg::st();
    EXPECT_EQ(box.isShow, partner == 2);
    if (partner == 2) {
      EXPECT_EQ(box.title, "Xin chờ");
      EXPECT_EQ(box.subtitle, "");
      EXPECT_EQ(box.delay, 5000);
      EXPECT_TRUE(box.isLock);
    }
  }
}

// --- The box's coins ---

class CoinBoxTest : public TradeTest {
 protected:
  void SetUp() override {
    TradeTest::SetUp();
    scr().isPaintTrade = false;
    scr().isPaintBox = true;
  }
  static Entries shown() {
    Entries out;
    for (const auto& c : GameCanvas::st().menu->menuItems->snapshot())
      out.emplace_back(c->caption, c->idAction);
    return out;
  }
};

TEST_F(CoinBoxTest, TheMenusByTabInBothLanguages) {
  struct Case {
    int language, key;
    Entries entries;
  };
  const Case cases[] = {
      {0, 11115, {{"Sắp xếp", 11048}, {"Rút xu", 11049}}},
      {0, 11116, {{"Sắp xếp", 110221}, {"Cất xu", 11050}}},
      {1, 11115, {{"Sort", 11048}, {"Withdraw coins", 11049}}},
      {1, 11116, {{"Sort", 110221}, {"Store coins", 11050}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    mResources::setLanguage(c.language);
    act(c.key);
    EXPECT_EQ(shown(), c.entries);
  }
  mResources::setLanguage(0);
}

TEST_F(CoinBoxTest, StoringAndWithdrawingCheckTheAmount) {
  me().xu = 500;
  me().xuInBox = 0;
  struct Case {
    int opener;
    std::string text;
    std::vector<Sent> wire;
    std::string refusal;
  };
  const Case cases[] = {
      {11050, "500", {request(-30, {0x97, 0, 0, 0x01, 0xF4})}, ""},
      {11050, "501", {}, mResources::t().depositCoinsShortNotice},
      {11050, "0", {}, ""},
      {11050, "-5", {}, ""},
      {11050, "abc", {}, ""},
      {11050, " 7", {}, ""},
      {11050, "  ", {}, ""},
      {11049, "5", {}, mResources::t().withdrawCoinsShortNotice},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(typeCoins(c.opener, c.text), c.wire);
    if (c.refusal.empty())
      EXPECT_EQ(canvas().currentDialog, nullptr);
    else
      EXPECT_EQ(canvas().dialogLog.back(), "OK:" + c.refusal);
  }
  // The server's answer moves the coins, not the client.
  EXPECT_EQ(me().xu, 500);
  me().xuInBox = 50;
  EXPECT_EQ(typeCoins(11049, "50"), std::vector<Sent>{request(-30, {0x98, 0, 0, 0, 0x32})});
  EXPECT_EQ(me().xuInBox, 50);
  EXPECT_EQ(test::keyOf(input().center), test::Key("Đồng ý", 11042));
}

}  // namespace
}  // namespace qel
