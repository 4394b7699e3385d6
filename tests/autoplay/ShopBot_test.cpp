// The shop bot on a seeded slot and the manual clock: its records, names and bag queries, the
// orders by private chat, the trade steps with their time limits, the supplier calls, the
// adverts and the price list.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "autoplay/Auto_SellPro.h"
#include "autoplay/UpkeepFixture.h"
#include "autoplay/bots/Auto_Chat_SellPro.h"
#include "fixture/WorldFixture.h"
#include "peer/ItemPayloads.h"
#include "peer/WorldKit.h"
#include "platform/RMS.h"
#include "world/TileMap.h"

namespace qel::test {
namespace {

using Texts = std::vector<std::string>;

// Every test starts from the manual clock at kStart, two registered templates (cloth does not
// stack, stone does) and freshly built bot and price-list states. The helpers then write the
// singletons directly, so a test can begin in the middle of a trade without playing the steps
// before it.
class ShopBotTest : public UpkeepTest {
 protected:
  // Far above zero on purpose: the tests set stamps up to 30 minutes (1,800,000 ms) before now,
  // and these must stay positive, while a stamp of 0 must read as long past.
  static constexpr int64_t kStart = 50'000'000;
  void SetUp() override {
    UpkeepTest::SetUp();
    clock->set(kStart);
    cloth = tmpl(215, 2, 0, false, "Áo");
    stone = tmpl(7, 3, 0, true, "Đá");
    TileMap::st().zoneID = 5;
    TileMap::st().mapName = "Lang";
    me().cx = 195, me().cy = 96;  // next to "Bình" at (201, 96)
    // Constructing the state also loads the saved records, as the record tests show. It is
    // therefore built after the templates are registered, because stock entries refer to them.
    Auto_SellPro::st() = Auto_SellProState();
    Auto_Chat_SellPro::st() = Auto_Chat_SellProState();
  }
  static Auto_SellProState& shopState() { return Auto_SellPro::st(); }
  static Auto_SellPro& shop() { return Auto_SellPro::gI(); }
  static void stock(const std::string& code, const std::shared_ptr<ItemTemplate>& t, int price) {
    // The third member of the entry is the price per unit, which the rest of this code reads and
    // writes under the name id.
    shopState().stockTable.put(code, std::make_shared<Item_SellPro>(Item_SellPro{t, code, price}));
  }
  static void names(MyVector<std::string>& list, const Texts& v) {
    list.removeAllElements();
    for (const auto& n : v) list.addElement(n);
  }
  // The shop bot armed where the own character stands, the current task.
  void startShop() {
    // One object is held by both pointers, so the bot that the shared code runs is the same one
    // whose fields the tests set and check.
    code().auto_ = shopState().instance = std::make_shared<Auto_SellPro>();
    shop().resetAuto();
    // Drops whatever the setup queued, so that commands() and lines() report only what the test
    // itself causes.
    SendQueue::gI().clear();
  }
  // An order of Bình's under way at that state.
  void trading(int state, int quantity = 2) {
    shop().buyerCharId = world::kOtherId;
    shop().buyerName = "Bình";
    // This is the table's own entry and not a copy, so a test has to stock "a1" first, and a price
    // changed in the table changes the order's price too.
    shop().currentOrder = shopState().stockTable.get("a1");
    shop().orderQuantity = quantity;
    // A positive state is a step the bot has still to act on, and it takes the number of the
    // server message that led to it: 37, 43, 45, 46 or 58. Once the bot has acted, the sign flips
    // and it waits for the other side, as in 37 to -37. State 1 is a fresh order and 0 means no
    // trade.
    shop().tradeState = state;
    // All three stamps start at now, so no time limit is near. A test then moves back only the
    // stamp that its step measures.
    shop().eventTime = shop().lockTime = shop().cancelTime = clock->nowMs();
  }
  // The trade window with Bình open, both sides at those stages.
  static void window(int own, int partner, int coins = 0) {
    auto& s = scr();
    s.isPaintTrade = true;
    GameScr::gI().tradeName = "Bình";
    // Each side has 12 places, which is also the most that an order of goods that do not stack can
    // ask for.
    s.arrItemTradeMe.assign(12, nullptr);
    s.arrItemTradeOrder.assign(12, nullptr);
    // In these tests the partner's stage is 0 in a window just opened, 1 once the offer is locked
    // and 2 once it is accepted.
    s.typeTrade = own;
    s.typeTradeOrder = partner;
    s.coinTradeOrder = coins;
  }
  Texts lines() { return chatLines(); }
  static bool chatting() { return Auto_Chat_SellPro::st().isAChatting; }
  // Lets a running price list end, its 50 ms pauses stepped on the clock.
  bool listEnds() {
    // The price list runs beside the test and needs the slot to go on. The test gives the slot up
    // while it waits and takes it back through locked() only to read the flag.
    SlotUnlock unlock;
    return eventually(
        [&] {
          // The flag is read before the clock moves, so a list that has ended, or never started,
          // costs no time. Tests that count milliseconds afterwards depend on this.
          if (!locked(slot, [] { return chatting(); })) return true;
          clock->advance(Auto_Chat_SellPro::kGapMs);
          return false;
        },
        20'000);
  }
  std::shared_ptr<ItemTemplate> cloth, stone;
};

// ------------------------------------------------------------------ records

TEST_F(ShopBotTest, TheSettingsRecordLoadsWhatItHolds) {
  const Auto_SellProState defaults = Auto_SellProState();
  EXPECT_EQ(defaults.idleMinutes, 30);
  EXPECT_TRUE(defaults.supplierNames.isEmpty() && defaults.partnerNames.isEmpty());
  EXPECT_FALSE(defaults.cNameRutXu || defaults.advertLines || defaults.advertEnabled ||
               defaults.priceListToNewcomers);
  EXPECT_EQ(defaults.advertPeriodMs, 6000);

  Auto_SellProState s;
  s.idleMinutes = 7;
  names(s.supplierNames, {"a", "b"});
  s.cNameRutXu = "Boss";
  names(s.partnerNames, {"p"});
  // The record holds the text and not the split lines. Loading cuts it at "/n/", so "Hi/n/Cheap"
  // comes back as the two lines "Hi" and "Cheap".
  s.advertText = "Hi/n/Cheap";
  s.advertEnabled = true;
  s.advertPeriodMs = 9000;
  s.priceListToNewcomers = true;
  const Bytes whole = Auto_SellPro::settingsRecord(s);
  RMS::saveRMS(Auto_SellPro::kSettingsRecord, whole);
  const Auto_SellProState back = Auto_SellProState();
  EXPECT_EQ(back.idleMinutes, 7);
  EXPECT_EQ(back.supplierNames.snapshot(), (Texts{"a", "b"}));
  EXPECT_EQ(back.cNameRutXu, "Boss");
  EXPECT_EQ(back.partnerNames.snapshot(), Texts{"p"});
  EXPECT_EQ(back.advertLines, (Texts{"Hi", "Cheap"}));
  EXPECT_TRUE(back.advertEnabled && back.priceListToNewcomers);
  EXPECT_EQ(back.advertPeriodMs, 9000);
  // A record that was read to its end stays in storage. The shortened one below is removed by the
  // load.
  EXPECT_TRUE(RMS::loadRMS(Auto_SellPro::kSettingsRecord, RMS::Kind::data));

  // Cut after field 4: the first four read, the rest default, the record gone.
  ByteWriter w;
  w.writeInt(3);
  // The list is cut at the semicolons, then each name is trimmed, loses its tag and is dropped if
  // nothing is left: " a ; [VIP]b ;; " gives "a" and "b".
  w.writeUTF(" a ; [VIP]b ;; ");
  w.writeUTF("[X]Boss");
  w.writeUTF("q");
  RMS::saveRMS(Auto_SellPro::kSettingsRecord, w.take());
  const Auto_SellProState cut = Auto_SellProState();
  EXPECT_EQ(cut.idleMinutes, 3);
  EXPECT_EQ(cut.supplierNames.snapshot(), (Texts{"a", "b"}));
  // The owner's name is kept as it was saved, tag included, unlike the names in the two lists. The
  // tag is only set aside when names are compared in isOwner.
  EXPECT_EQ(cut.cNameRutXu, "[X]Boss");
  EXPECT_EQ(cut.partnerNames.snapshot(), Texts{"q"});
  EXPECT_FALSE(cut.advertLines || cut.advertEnabled);
  EXPECT_EQ(cut.advertPeriodMs, 6000);
  EXPECT_FALSE(RMS::loadRMS(Auto_SellPro::kSettingsRecord, RMS::Kind::data));
}

TEST_F(ShopBotTest, ThePriceRecordKeepsOnlyWholeEntries) {
  // Entries are judged one at a time, so a bad one does not spoil its neighbours. In the first row
  // x has no numeric template, y has price 0, the next has no code, and the second a1 replaces the
  // first at 7000. In the second row a1 lacks a price, template 999 is not registered, "a b" holds
  // a blank and 99999999999 does not fit 32 bits. A fourth field, as in "5000:extra", is ignored.
  struct Row {
    const char* record;
    std::set<std::string> entries;  // code:template:price
  } rows[] = {
      {"a1:215:5000|x:abc:10|y:215:0|:215:9|a1:215:7000", {"a1:215:7000"}},
      {"a1:215|bk:7:120|zz:999:5|a b:7:5|c:7:99999999999", {"bk:7:120"}},
      {"a1:215:5000:extra|bk:7:-3", {"a1:215:5000"}},
      {"", {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.record);
    RMS::saveRMSString(Auto_SellPro::kStockRecord, std::string(r.record));
    const Auto_SellProState s = Auto_SellProState();
    std::set<std::string> got;
    for (const auto& [code, e] : s.stockTable.snapshot())
      got.insert(code + ":" + std::to_string(e->template_->id) + ":" + std::to_string(e->id));
    EXPECT_EQ(got, r.entries);
  }
  stock("a1", cloth, 5000);
  stock("bk", stone, 120);
  Auto_SellPro::saveStock();
  const std::string text =
      RMS::loadRMSString(Auto_SellPro::kStockRecord, RMS::Kind::data).value_or("");
  // The table promises no order, so both orders of the two entries are accepted.
  EXPECT_TRUE(text == "a1:215:5000|bk:7:120" || text == "bk:7:120|a1:215:5000") << text;
  shopState().stockTable.remove("a1");
  shopState().stockTable.remove("bk");
  // Saving an empty table removes the record instead of storing an empty text, so the next load
  // finds nothing.
  Auto_SellPro::saveStock();
  EXPECT_FALSE(RMS::loadRMS(Auto_SellPro::kStockRecord, RMS::Kind::data));
}

// ------------------------------------------------------------------ names and queries

TEST_F(ShopBotTest, NamesLoseOnlyTheirLeadingTags) {
  struct Bare {
    const char* name;
    const char* bare;
  };
  // A tag counts only at the very start and ends at the first closing bracket, so "[A]B]C" becomes
  // "B]C". Stripping repeats while another tag follows. An opening bracket that is never closed
  // leaves the name whole, and so does a closing bracket without an opening one. The "Evil]Boss"
  // case matters because cutting at any bracket would turn that name into the owner's.
  for (const Bare b : {Bare{"[ABC]Hero", "Hero"},
                       {"Hero", "Hero"},
                       {"[A]B]C", "B]C"},
                       {"[ABC]", ""},
                       {"Evil]Boss", "Evil]Boss"},
                       {"[X][Y]Boss", "Boss"},
                       {"[open", "[open"}})
    EXPECT_EQ(Auto_SellPro::stripNameTags(std::string(b.name)), b.bare) << b.name;
  EXPECT_EQ(Auto_SellPro::parseNameList(" [X]Ann ; ;Bob;[VIP];[Y] Cu ").snapshot(),
            (Texts{"Ann", "Bob", "Cu"}));
  EXPECT_TRUE(Auto_SellPro::parseNameList("").isEmpty());
  // Blanks and control characters between tags: every tag goes.
  EXPECT_EQ(Auto_SellPro::parseNameList("[VI]\a[X]Ann;[A] [B]\tBob; [C]\x01").snapshot(),
            (Texts{"Ann", "Bob"}));

  names(shopState().supplierNames, {"Anna"});
  names(shopState().partnerNames, {"Pat"});
  // Both sides are compared by their bare names, in full and with case, so "[Y]Boss" matches the
  // owner "[X]Boss" while "anna" and "Ann" do not match "Anna". A name with nothing left after
  // stripping matches nobody, even when the owner's name is blank too; otherwise "[A]" would pass
  // as the owner "  ".
  struct Row {
    std::optional<std::string> owner;
    const char* name;
    bool supplier, partner, isOwner;
  } rows[] = {
      {"[X]Boss", "Anna", true, false, false},
      {"[X]Boss", "[Clan]Anna", true, false, false},
      {"[X]Boss", "anna", false, false, false},
      {"[X]Boss", "Ann", false, false, false},
      {"[X]Boss", "Boss", false, false, true},
      {"[X]Boss", "[Y]Boss", false, false, true},
      {"[X]Boss", "Evil]Boss", false, false, false},
      {"[X]Boss", "[X]", false, false, false},
      {"[X]Boss", "[T]Pat", false, true, false},
      {std::nullopt, "Boss", false, false, false},
      {"", "", false, false, false},
      {"  ", "[A]", false, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.name) + " owner " + r.owner.value_or("none"));
    shopState().cNameRutXu = r.owner;
    EXPECT_EQ(Auto_SellPro::isSupplier(r.name), r.supplier);
    EXPECT_EQ(Auto_SellPro::isPartner(r.name), r.partner);
    EXPECT_EQ(Auto_SellPro::isOwner(r.name), r.isOwner);
  }
}

TEST_F(ShopBotTest, BagQueriesCountOnlyUnlockedGoods) {
  const int size = static_cast<int>(me().arrItemBag.size());
  EXPECT_EQ(Auto_SellPro::countBagUnits(5), 0);
  EXPECT_EQ(Auto_SellPro::findStackSlot(5, 3), -1);
  EXPECT_EQ(Auto_SellPro::countFreeBagSlots(), size);
  // With stacking goods the unlocked slots 1 and 3 count 3 + 3 = 6 units. Without stacking each
  // slot is one unit whatever its quantity says, so the answer is 2. The locked slot 2 is never
  // offered, hence -1 for a stack of exactly 2, but it still takes up a place: size - 3 are free.
  for (bool stacks : {true, false}) {
    auto t = tmpl(5, 3, 0, stacks);
    bagItem(1, t, 3);
    bagItem(2, t, 2)->isLock = true;
    bagItem(3, t, 3);
    EXPECT_EQ(Auto_SellPro::findStackSlot(5, 3), 1);
    EXPECT_EQ(Auto_SellPro::findStackSlot(5, 2), -1);
    EXPECT_EQ(Auto_SellPro::countBagUnits(5), stacks ? 6 : 2);
    EXPECT_EQ(Auto_SellPro::countFreeBagSlots(), size - 3);
  }
}

TEST_F(ShopBotTest, ThePartnerIsFoundByIdThenByName) {
  // An id other than -1 decides alone. With kPkId the name "Bình" is not looked at, and with 4444
  // the result is none although a character of that name stands there. The name is used only at
  // -1, and a missing or empty name finds nobody.
  struct Row {
    int id;
    std::optional<std::string> name;
    int found;  // charID, 0 none
  } rows[] = {{-1, std::nullopt, 0},
              {-1, "", 0},
              {-1, "Bình", world::kOtherId},
              {-1, "Nobody", 0},
              {world::kPkId, "Bình", world::kPkId},
              {world::kOwnId, std::nullopt, world::kOwnId},
              {4444, "Bình", 0}};
  for (const Row& r : rows) {
    shop().buyerCharId = r.id;
    shop().buyerName = r.name;
    const std::shared_ptr<Char> c = shop().findBuyerChar();
    EXPECT_EQ(c ? c->charID : 0, r.found) << r.id;
  }
}

TEST_F(ShopBotTest, ThePriceListLinesAndTheStockIds) {
  EXPECT_TRUE(Auto_SellPro::buildPriceList().isEmpty());
  EXPECT_EQ(Auto_SellPro::joinStockIds(), "");
  stock("a1", cloth, 1500);
  stock("bk", stone, 20);
  const Texts got = Auto_SellPro::buildPriceList().snapshot();
  ASSERT_EQ(got.size(), 4u);
  // The table's order is open, so the first line tells which of the two orders to expect. The
  // numbering and the joined ids must then follow that same order.
  const bool a1First = got[0] == "1. Mã VP: a1 (Áo)";
  const Texts a1Lines{"1. Mã VP: a1 (Áo)", "- Giá bán: 1.500 xu / 1 cái", "2. Mã VP: bk (Đá)",
                      "- Giá bán: 20 xu / 1 cái"};
  const Texts bkLines{"1. Mã VP: bk (Đá)", "- Giá bán: 20 xu / 1 cái", "2. Mã VP: a1 (Áo)",
                      "- Giá bán: 1.500 xu / 1 cái"};
  EXPECT_EQ(got, a1First ? a1Lines : bkLines);
  EXPECT_EQ(Auto_SellPro::joinStockIds(), a1First ? "215:7" : "7:215");
}

// ------------------------------------------------------------------ orders

TEST_F(ShopBotTest, OrdersByPrivateChat) {
  stock("a1", cloth, 5000);
  stock("s1", stone, 100);
  // The first word has only to begin with "mua" or "buy" in small letters, then come one blank, a
  // positive quantity and a stocked code; words after the code are ignored. 20 of a1 is cut to 12
  // because cloth does not stack, while 20 of s1 stays 20. A line that fails any of this is
  // answered with the price list, except the offline notice, which gets no answer at all.
  struct Row {
    const char* line;
    int quantity;  // the order taken; 0 none
    bool priceList;
  } rows[] = {
      {"mua 5 a1", 5, false},
      {"mua 20 a1", 12, false},
      {"mua 20 s1", 20, false},
      {"muahang 2 a1", 2, false},
      {"buyxyz 2 a1 please", 2, false},
      {"Mua 2 a1", 0, true},
      {" mua 2 a1", 0, true},
      {"mua a1 2", 0, true},
      {"mua 2", 0, true},
      {"mua 0 a1", 0, true},
      {"mua -3 a1", 0, true},
      {"mua x a1", 0, true},
      {"mua 2 zz", 0, true},
      {"mua  2 a1", 0, true},
      {"mua 99999999999 a1", 0, true},
      {"em an com chua", 0, true},
      {"Hiện tại không online.", 0, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.line);
    // A new bot for each row: an order left from the row before would make this one busy.
    shopState().instance.reset();
    clock->advance(6000);  // the last list to the same player is old
    shop().takePrivateLine("Bình", r.line);
    EXPECT_EQ(shop().tradeState, r.quantity ? 1 : 0);
    EXPECT_EQ(shop().orderQuantity, r.quantity);
    if (r.quantity) {
      EXPECT_EQ(shop().buyerName, "Bình");
    }
    EXPECT_EQ(chatting(), r.priceList);
    ASSERT_TRUE(listEnds());
    // A taken order sends nothing here either. The buyer hears the price later, when update()
    // handles state 1.
    EXPECT_EQ(lines().empty(), !r.priceList);
    SendQueue::gI().clear();
  }
  // An empty stock answers nothing at all.
  shopState().stockTable.clear();
  // Nong is a supplier whose question would be answered while there is stock, so the silence below
  // comes from the empty table and not from an unknown name.
  names(shopState().supplierNames, {"Nong"});
  for (const char* line : {"mua 2 a1", "em an com chua", "hello"}) {
    shop().takePrivateLine("Nong", line);
    EXPECT_FALSE(chatting());
  }
  EXPECT_TRUE(lines().empty());
}

TEST_F(ShopBotTest, BusyAndWaitingOrdersAreAnswered) {
  stock("a1", cloth, 5000);
  struct Row {
    // The buyer is told the rest of 35,000 ms in seconds, rounded up: after 200 ms 34,800 are left
    // and the line says 35, after 10,500 ms 24,500 are left and it says 25. With less than a
    // second left, as the 999 ms after 34,001, the order is taken.
    int64_t sinceInvite;  // -1: no invitation
    bool trading;
    const char* sender;
    Texts reply;
    bool order;
  } rows[] = {
      {200, false, "Bình", {"Bình|@NN: Mình chỉ có thể giao dịch sau 35 giây nữa."}, false},
      {10'500, false, "Bình", {"Bình|@NN: Mình chỉ có thể giao dịch sau 25 giây nữa."}, false},
      {34'001, false, "Bình", {}, true},
      {-1, true, "Bình", {}, false},
      {-1, true, "Chi", {"Chi|@NN: Mình đang giao dịch với người khác bạn chờ chút nhé!"}, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.sinceInvite);
    shopState().instance.reset();
    if (r.sinceInvite >= 0) shop().inviteTime = clock->nowMs() - r.sinceInvite;
    // A buyer character that is set marks a trade in progress. The same buyer asking again is met
    // with silence, and anybody else gets the busy line.
    if (r.trading) shop().buyerChar = GameScr::findCharById(world::kOtherId);
    shop().takePrivateLine(r.sender, "mua 2 a1");
    EXPECT_EQ(shop().tradeState == 1, r.order);
    EXPECT_FALSE(chatting());
    EXPECT_EQ(lines(), r.reply);
    SendQueue::gI().clear();
  }
}

TEST_F(ShopBotTest, SuppliersPhrasesAreAnswered) {
  stock("a1", cloth, 5000);
  stock("s1", stone, 100);
  names(shopState().supplierNames, {"Nong"});
  TileMap::st().mapID = 22;
  // A phrase is found anywhere in the line, and the sender may carry a tag that the list lacks;
  // the reply goes to the name as sent. With 2 free places the bot says it needs nothing. With 3
  // it calls, naming map 22, zone 5, the free places less two (3 - 2 = 1) and the stocked template
  // ids.
  struct Row {
    const char* sender;
    const char* line;
    int freeSlots;
    Texts reply;
    bool shifted;  // lastSupplierCall moved 55,000 ms back
  } rows[] = {
      {"Nong", "em an com chua", 2, {"Nong|@NN: em an com roi"}, false},
      {"[X]Nong",
       "a em an com chua?",
       3,
       {"[X]Nong|@cmdcall $22:5:1 " + Auto_SellPro::joinStockIds() + "# NN"},
       false},
      {"Nong", "Hiện tại không online.", 5, {}, true},
      {"Lan", "Hiện tại không online.", 5, {}, false},
      {"Nong", "@12: chua co hang goi cc", 5, {}, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.sender) + ": " + r.line);
    me().arrItemBag.assign(20, nullptr);
    fillBag(r.freeSlots);
    shopState().instance.reset();
    const int64_t now = clock->nowMs();
    shop().takePrivateLine(r.sender, r.line);
    // The offline notice and the "chua co hang" line count only from a supplier, so Lan's leaves
    // the stamp at 0. Calls are more than 60,000 ms apart, so a stamp 55,000 ms old leaves about
    // 5,000 ms before the next one may go out.
    EXPECT_EQ(shop().lastSupplierCall, r.shifted ? now - 55'000 : 0);
    EXPECT_FALSE(chatting());
    EXPECT_EQ(lines(), r.reply);
    SendQueue::gI().clear();
  }
}

// ------------------------------------------------------------------ trade steps

TEST_F(ShopBotTest, EveryWaitingStepEndsAtItsLimit) {
  stock("a1", cloth, 5000);
  startShop();
  // Names which of the bot's three stamps the step's limit is counted from.
  enum Base { event, lock, cancel };
  struct Row {
    int state;
    Base base;
    // The first elapsed time at which the step gives up. 10'001 means that exactly 10,000 ms still
    // waits, while 35'000 means that the step ends on the round number itself.
    int64_t limit;
    bool windowOpen;
    int partnerStage;
    const char* line;  // to Bình at the end, "" none
  } rows[] = {
      {-43, event, 10'001, false, 0, ""},
      {-1, event, 35'000, false, 0, "Bình|@NN: Bạn không đồng ý lời mời giao dịch?"},
      {37, event, 35'001, false, 0, ""},
      {-37, event, 60'000, true, 0, "Bình|Bạn không khóa giao dịch?"},
      {45, event, 10'001, true, 0, ""},
      {-45, event, 30'001, true, 1, "Bình|@NN: Bạn không đồng ý giao dịch?"},
      {46, event, 16'001, true, 1, ""},
      {-46, lock, 16'001, true, 2, ""},
      {-57, cancel, 2'001, false, 0, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.state);
    // Each row runs twice, one millisecond short of the limit and then on it. For state -1 that is
    // 34,999 ms, where the state must hold, and 35,000 ms, where it must fall to 0.
    for (int64_t before : {int64_t{1}, int64_t{0}}) {
      trading(r.state);
      scr().isPaintTrade = false;
      if (r.windowOpen) window(1, r.partnerStage);
      // The stamp is moved back instead of the clock being moved forward, so the other two stamps
      // stay fresh and cannot end the step in its place.
      const int64_t at = clock->nowMs() - (r.limit - before);
      (r.base == event  ? shop().eventTime
       : r.base == lock ? shop().lockTime
                        : shop().cancelTime) = at;
      // The 6,000 ms wait after the buyer's lock is already over here, so only the limit on
      // eventTime can end the step.
      if (r.state == 46) shop().lockTime = clock->nowMs() - 10'000;
      SendQueue::gI().clear();
      shop().update();
      EXPECT_EQ(shop().tradeState, before ? r.state : 0) << before;
      const Texts got = lines();
      EXPECT_EQ(got, before || !*r.line ? Texts{} : Texts{r.line}) << before;
    }
  }
}

TEST_F(ShopBotTest, ABuyerIsServedFromOrderToThanks) {
  stock("a1", cloth, 1500);
  // Slot 1 is locked, so an order of two has to skip it and take slots 0 and 2. Slot 3 stays
  // behind, which shows that no more than the ordered quantity is offered.
  bagItem(0, cloth);
  bagItem(1, cloth)->isLock = true;
  bagItem(2, cloth);
  bagItem(3, cloth);
  startShop();
  shop().takePrivateLine("Bình", "mua 2 a1");
  ASSERT_EQ(shop().tradeState, 1);
  // Runs one update that pauses exactly once: the clock passes that pause and the step must then
  // have finished. A second pause would fail the check.
  auto run = [&](int64_t ms) {
    startStep([&] { shop().update(); });
    advanceToNextWait(ms);
    ASSERT_TRUE(finished());
  };
  // The price line leaves at once, the invitation 3,000 ms after it.
  startStep([&] { shop().update(); });
  EXPECT_EQ(commands(), (std::vector<int>{-22}));
  // One millisecond short of the pause the invitation must not have left; the next single
  // millisecond releases it.
  advanceClock(2999);
  EXPECT_EQ(commands(), (std::vector<int>{-22}));
  advanceToNextWait(1);
  ASSERT_TRUE(finished());
  EXPECT_EQ(shop().tradeState, -1);
  EXPECT_EQ(commands(), (std::vector<int>{-22, 43}));
  EXPECT_EQ(lines(), (Texts{"Bình|@NN: Bạn mua (2) Áo cần phải trả 3.000 xu."}));
  SendQueue::gI().clear();
  dispatch(37, kit::tradeOpen("Bình"));
  run(1000);
  EXPECT_EQ(shop().tradeState, -37);
  int offered = 0;
  for (const auto& i : scr().arrItemTradeMe) offered += i != nullptr;
  EXPECT_EQ(offered, 2);
  EXPECT_FALSE(me().arrItemBag[0] || me().arrItemBag[2]);
  EXPECT_TRUE(me().arrItemBag[1] && me().arrItemBag[3]);
  EXPECT_EQ(commands(), (std::vector<int>{45}));
  // The offer is exactly the price, 2 x 1,500 = 3,000, so the next update accepts it and moves on
  // to -45.
  dispatch(45, kit::partnerOffer(3000, {}));
  shop().update();
  EXPECT_EQ(shop().tradeState, -45);
  dispatch(46);
  // The wait counts from the buyer's lock, which arrived at this same clock time. At 5,999 ms the
  // bot still holds back although the buyer has accepted.
  clock->advance(5999);
  shop().update();
  EXPECT_EQ(shop().tradeState, 46);  // the buyer accepted before the 6,000 ms
  clock->advance(1);
  SendQueue::gI().clear();
  shop().update();
  EXPECT_EQ(shop().tradeState, -46);
  EXPECT_EQ(commands(), (std::vector<int>{46}));
  dispatch(58, kit::tradeEnd(9000));
  shop().update();
  EXPECT_EQ(shop().tradeState, 0);
  // Id and name are both cleared at the end; a leftover id would decide the next buyer's lookup,
  // since it goes before the name.
  EXPECT_EQ(shop().buyerCharId, -1);
  EXPECT_FALSE(shop().buyerName);
  const Texts got = lines();
  EXPECT_EQ(got, (Texts{"Bình|@NN: Cám ơn bạn đã mua hàng. Lần sau lại quay lại nhé!"}));
}

// The buyer's lock and acceptance in one read, with a stamp of an earlier trade left: the bot
// still waits 6,000 ms from this lock, accepts, and the trade goes through.
TEST_F(ShopBotTest, ALockAndAnAcceptInOneReadKeepTheWait) {
  stock("a1", cloth, 1500);
  startShop();
  trading(-37);
  // A stamp one minute old would make the 6,000 ms wait look long over, and the bot would accept
  // at once. The new lock has to overwrite it.
  shop().lockTime = clock->nowMs() - 60'000;
  window(1, 0);
  // Both messages arrive before any update, so state 45 is never acted on. The lock time must
  // therefore be taken when the message comes in, not in the step for 45.
  dispatch(45, kit::partnerOffer(3000, {}));
  dispatch(46);
  SendQueue::gI().clear();
  holdsFor(
      6000, [] { shop().update(); }, [] { return shop().tradeState; }, 46);
  shop().update();
  EXPECT_EQ(shop().tradeState, -46);
  EXPECT_EQ(commands(), (std::vector<int>{46}));
  // 5,000 ms is well inside the 16,001 ms limit of state -46, so the bot has to go on waiting and
  // must not cancel.
  clock->advance(5000);
  shop().update();
  EXPECT_EQ(shop().tradeState, -46);  // the server's close is awaited
  dispatch(58, kit::tradeEnd(4500));
  shop().update();
  EXPECT_EQ(shop().tradeState, 0);
  const std::vector<int> got = commands();
  EXPECT_EQ(std::count(got.begin(), got.end(), 57), 0);  // never cancelled
  EXPECT_EQ(lines(), (Texts{"Bình|@NN: Cám ơn bạn đã mua hàng. Lần sau lại quay lại nhé!"}));
  // The end of the trade leaves no stamp for the next one.
  EXPECT_EQ(shop().lockTime, 0);
}

TEST_F(ShopBotTest, ABuyerWhoPaysTooLittleOrOffersItemsIsRefused) {
  stock("a1", cloth, 1000);
  startShop();
  // The sum due is quantity times unit price, and it is checked in state 45 and again in state 46,
  // because the window is read anew before each step. Two units at 1,000 need 2,000, so 1,999 is
  // refused. Any item in the offer is refused even when the coins are enough.
  struct Row {
    int state;
    int quantity, coins;
    bool item;
    int unit;          // the price per unit
    const char* line;  // "" accepted
  } rows[] = {
      {45, 1, 999, false, 1000, "Bình|@NN: Bạn cần phải giao dịch 1.000 xu."},
      {45, 1, 1000, true, 1000, "Bình|@NN: Chỉ giao dịch xu. Please!"},
      {45, 1, 1000, false, 1000, ""},
      {46, 2, 1999, false, 1000, "Bình|@NN: Bạn cần phải giao dịch 2.000 xu."},
      {46, 2, 2000, true, 1000, "Bình|@NN: Chỉ giao dịch xu. Please!"},
      {46, 2, 2000, false, 1000, ""},
      // 3,000,000,000 xu is more than any coin offer: never wrapped to a small price.
      {45, 30'000, 2'147'483'647, false, 100'000,
       "Bình|@NN: Bạn cần phải giao dịch 3.000.000.000 xu."},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.state) + " " + std::to_string(r.coins) + (r.item ? " item" : ""));
    shopState().stockTable.get("a1")->id = r.unit;
    trading(r.state, r.quantity);
    // Exactly 6,000 ms after the lock, the rows in state 46 may be accepted at once, so a refusal
    // there is due to the offer and not to the wait.
    shop().lockTime = clock->nowMs() - 6000;
    window(1, r.state == 45 ? 1 : 2, r.coins);
    if (r.item) scr().arrItemTradeOrder[3] = std::make_shared<Item>();
    SendQueue::gI().clear();
    shop().update();
    const bool refused = *r.line != '\0';
    // An accepted offer flips the sign, 45 to -45, while a refusal ends the trade at 0.
    EXPECT_EQ(shop().tradeState, refused ? 0 : -r.state);
    if (refused) {
      EXPECT_EQ(commands(), std::vector<int>{57});
      EXPECT_EQ(lines(), Texts{r.line});
      // The cancel closes the window: the idle passes after it cancel nothing more (a trade the
      // server opened meanwhile would go with it).
      EXPECT_FALSE(scr().isPaintTrade);
      for (int pass = 0; pass < 3; ++pass) {
        clock->advance(20);
        shop().update();
      }
      const std::vector<int> got = commands();
      EXPECT_EQ(std::count(got.begin(), got.end(), 57), 1);
    }
    scr().isPaintTrade = false;
  }
}

TEST_F(ShopBotTest, InvitationsByKindOfPartner) {
  stock("a1", cloth, 1000);
  names(shopState().supplierNames, {"Nong"});
  names(shopState().partnerNames, {"Pat"});
  shopState().cNameRutXu = "Boss";
  startShop();
  // Suppliers, the owner and partners have their invitation accepted with 44. "Evil]Boss" has no
  // leading tag to lose, so he is not the owner; he is refused with 56 and then sent the three
  // lines of the price list.
  struct Row {
    const char* name;
    std::vector<int> sent;  // by the end of the step
    int state;
    bool priceList;
    const char* line;  // sent before the pause, which it lengthens by its own 20 ms
  } rows[] = {
      {"Nong", {-22, 44}, -43, false, "Nong|@cmdmax $18# NN"},
      {"[A]Boss", {44}, -43, false, ""},
      {"Pat", {44}, -43, false, ""},
      {"Evil]Boss", {56, -22, -22, -22}, 0, true, ""},  // the refusal, then the price list
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // The same character is renamed for each row, so the kind of partner must come from the name
    // alone and not from the id.
    GameScr::findCharById(world::kOtherId)->cName = r.name;
    dispatch(43, kit::tradeInvite(world::kOtherId));
    ASSERT_EQ(shop().tradeState, 43);
    SendQueue::gI().clear();
    startStep([&] { shop().update(); });
    // Only the supplier gets a chat line before the answer, and that line brings a pause of its
    // own, so this row has one wait more than the others.
    if (*r.line) advanceToNextWait(Code::kPrivateGapMs);
    advanceToNextWait(1000);
    ASSERT_TRUE(finished());
    if (r.priceList) {
      EXPECT_TRUE(chatting());
      ASSERT_TRUE(listEnds());
    }
    EXPECT_EQ(commands(), r.sent);
    EXPECT_EQ(shop().tradeState, r.state);
    const Texts all = lines();
    if (*r.line) {
      EXPECT_EQ(all.front(), r.line);
    }
    if (r.state == 0) {
      EXPECT_EQ(all.size(), 3u);  // the list: the place, one entry, the usage
    }
    // Brings the bot back to state 0, without which the next row's invitation would meet a trade
    // still under way.
    shop().endTrade();
    clock->advance(6000);
    SendQueue::gI().clear();
  }
}

TEST_F(ShopBotTest, TheOwnerTakesEveryCoinCapped) {
  stock("a1", cloth, 1000);
  shopState().cNameRutXu = "[X]Bình";
  startShop();
  // 1,234 is offered whole, 5,000,000,000 is cut to 2,147,483,647, the largest 32-bit value, and a
  // negative balance offers 0.
  for (int64_t xu : {int64_t{1234}, int64_t{5'000'000'000}, int64_t{-5}}) {
    SCOPED_TRACE(xu);
    me().xu = xu;
    trading(37);
    // A trade with the owner has no order behind it, so this step must work without one.
    shop().currentOrder.reset();
    window(0, 0);
    scr().coinTrade = 0;
    shop().update();
    EXPECT_EQ(shop().tradeState, -37);
    EXPECT_EQ(scr().coinTrade, std::clamp<int64_t>(xu, 0, 2'147'483'647));
    EXPECT_EQ(me().xu, xu);  // the server's 58 sets the balance
  }
  // Another character's window ends the trade.
  trading(37);
  window(0, 0);
  GameScr::gI().tradeName = "Chi";
  shop().update();
  EXPECT_EQ(shop().tradeState, 0);
}

TEST_F(ShopBotTest, AStackIsSplitForTheOrder) {
  stock("s1", stone, 100);
  for (bool answered : {true, false}) {
    SCOPED_TRACE(answered);
    me().arrItemBag.assign(20, nullptr);
    // No slot holds exactly 3 stones, so the bot has to ask the server to split the stack of 10
    // with -28 and wait for the answer.
    bagItem(0, stone, 10);
    startShop();
    shop().takePrivateLine("Bình", "mua 3 s1");
    startStep([&] { shop().update(); });
    EXPECT_EQ(commands(), (std::vector<int>{-28}));
    if (answered) {
      // Stands in for the server's answer: slot 0 drops to 7, slot 4 receives 3 and the waiting
      // step is released. No time has to pass, and the search for a stack of exactly 3 now finds
      // slot 4.
      advanceToNextWait(0, [&] {
        me().arrItemBag[0]->quantity = 7;
        bagItem(4, stone, 3);
        LockGame::releaseSell();
      });
      advanceToNextWait(3000);
    } else {
      // With no answer the wait runs to its limit, the order is dropped and the buyer is told to
      // try again.
      advanceToNextWait(Auto_SellPro::kSplitWaitMs);
      advanceToNextWait(Code::kPrivateGapMs);  // the plain line's pause
    }
    ASSERT_TRUE(finished());
    EXPECT_EQ(shop().tradeState, answered ? -1 : 0);
    // A split leaves the goods in two slots, so a sort of the bag is noted and sent as -30 only
    // when the trade ends. Without a split there is nothing to sort.
    EXPECT_EQ(shop().bagSortPending, answered);
    const Texts got = lines();
    EXPECT_EQ(got.back(), answered ? "Bình|@NN: Bạn mua (3) Đá cần phải trả 300 xu."
                                   : "Bình|Lỗi chọn vật phẩm. Hãy thử lại!");
    SendQueue::gI().clear();
    shop().endTrade();
    EXPECT_EQ(commands(), answered ? std::vector<int>{-30} : std::vector<int>{});  // the sort
  }
}

TEST_F(ShopBotTest, OrdersThatCannotBeServed) {
  stock("a1", cloth, 1000);
  bagItem(0, cloth);
  bagItem(1, cloth);
  bagItem(2, cloth);
  startShop();
  // Three pieces are in the bag, so an order of 5 is turned down with a line that offers 3. In the
  // second row the goods are there but the buyer is not, and he is told the map and zone to come
  // to.
  struct Row {
    int quantity;
    bool present;
    const char* line;
  } rows[] = {
      {5, true, "Bình|@NN: Mình chỉ còn 3 vật phẩm, nếu cần hãy chat: mua 3 a1"},
      {2, false, "Bình|@NN: Hãy đến Lang khu 5 để giao dịch!"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.quantity);
    trading(1, r.quantity);
    // Without an id the buyer is looked up by name, which is what makes "Nobody" absent.
    shop().buyerCharId = -1;
    if (!r.present) shop().buyerName = "Nobody";
    SendQueue::gI().clear();
    shop().update();
    EXPECT_EQ(shop().tradeState, 0);
    const Texts got = lines();
    EXPECT_EQ(got,
              Texts{std::regex_replace(r.line, std::regex("Bình"), r.present ? "Bình" : "Nobody")});
  }
  // Sold out: the restock timer moves and the buyer is told.
  me().arrItemBag.assign(20, nullptr);
  trading(1, 1);
  shop().idleSince = clock->nowMs() - 100'000;
  SendQueue::gI().clear();
  shop().update();
  // The bot had been idle for 100,000 ms. The stamp is set so that 200,000 ms remain of the 30
  // idle minutes, 300,000 ms in all from when it began to idle.
  EXPECT_EQ(shop().idleSince, clock->nowMs() - 30 * 60'000 + 200'000);
  EXPECT_EQ(lines(), Texts{"Bình|@NN: Mình đã hết hàng, bạn quay lại sau nhé!"});
}

// ------------------------------------------------------------------ idle pass

TEST_F(ShopBotTest, SuppliersAreCalledInTurnAfterTheIdleTime) {
  stock("a1", cloth, 1000);
  names(shopState().supplierNames, {"A", "B", "C"});
  shopState().idleMinutes = 1;
  startShop();
  std::vector<std::pair<int64_t, std::string>> calls;
  const int64_t t0 = clock->nowMs();
  // One update per simulated second for six minutes. On this grid the earliest calls that the
  // checks below allow are at 61, 122, 183 and 304 seconds, and a fifth could not come before 365,
  // so four calls fit.
  for (int64_t t = 0; t <= 6 * 60'000; t += 1000) {
    SendQueue::gI().clear();
    shop().update();
    for (const std::string& l : lines())
      if (l.find("@cmdcall") != std::string::npos) calls.push_back({clock->nowMs() - t0, l});
    clock->set(t0 + t + 1000);
  }
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls[0].second.substr(0, 2), "A|");
  EXPECT_EQ(calls[1].second.substr(0, 2), "B|");
  EXPECT_EQ(calls[2].second.substr(0, 2), "C|");
  EXPECT_GE(calls[1].first - calls[0].first, 60'001);
  EXPECT_GE(calls[2].first - calls[1].first, 60'001);
  EXPECT_GT(calls[0].first, 60'000);
  // The cycle ended at A: the next call comes a whole idle time after it.
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[3].second.substr(0, 2), "A|");
  EXPECT_GT(calls[3].first - calls[2].first, 60'001 + 60'000);
  EXPECT_EQ(calls[0].second, "A|@cmdcall $10:5:18 215# NN");

  // Fewer than 3 free places: no call, the timer restarts.
  fillBag(2);
  // Both stamps at 0 make a call long overdue, so only the two free places can hold it back.
  shop().idleSince = 0;
  shop().lastSupplierCall = 0;
  SendQueue::gI().clear();
  shop().update();
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(shop().idleSince, clock->nowMs());
}

TEST_F(ShopBotTest, TheRestockTimerAfterASale) {
  stock("a1", cloth, 1000);
  shopState().idleMinutes = 30;
  startShop();
  // State 58 is a finished sale. After 300,000 ms or more of idling the stamp becomes 0, so the
  // idle time counts as over. After 100,000 ms it is moved so that 300,000 - 100,000 = 200,000 ms
  // are left of the 30 minutes.
  struct Row {
    int64_t idleFor;
    int64_t want;  // idleSince relative to now; kZero for 0
  } rows[] = {{300'000, 0}, {100'000, -30 * 60'000 + 200'000}};
  for (const Row& r : rows) {
    trading(58, 1);
    shop().idleSince = clock->nowMs() - r.idleFor;
    shop().update();
    EXPECT_EQ(shop().idleSince, r.want ? clock->nowMs() + r.want : 0) << r.idleFor;
  }
}

TEST_F(ShopBotTest, TheShopSpotAndTheEmptyStock) {
  stock("a1", cloth, 1000);
  startShop();
  // 20 off the spot is still near enough to carry on with the pass, 30 is not.
  for (int dx : {20, 30}) {
    me().cx = shop().shopX + dx;
    SendQueue::gI().clear();
    shop().update();
    // Away from the spot the pass ends at the teleport, before the skill on the own character.
    const std::vector<int> got = commands();
    EXPECT_EQ(std::count(got.begin(), got.end(), 61), dx < 25 ? 1 : 0) << dx;
    // The skill timer is cleared so that the second pass could cast again; that it does not is
    // then due to the distance alone.
    code().lastAutoSkillTime = 0;
  }
  // With nothing left to sell the bot takes itself off as the current task.
  shopState().stockTable.clear();
  shop().update();
  EXPECT_EQ(code().auto_, nullptr);
}

// ------------------------------------------------------------------ adverts and price lists

TEST_F(ShopBotTest, AdvertsGoOutOnePerPeriod) {
  auto& s = shopState();
  s.advertEnabled = true;
  s.advertLines = Texts{"a", "b", "c"};
  // A line is due only once more than the period has passed. With 6,000 ms and steps of a second
  // that is every seventh second, and the fourth line starts again at "a".
  struct Row {
    int64_t period, step, until;
    Texts want;
  } rows[] = {{6000, 1000, 28'000, {"@NN: a", "@NN: b", "@NN: c", "@NN: a"}},
              {1000, 1001, 16'000, {"@NN: a", "@NN: c", "@NN: b"}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.period);
    s.advertPeriodMs = r.period;
    shopState().instance.reset();
    const int64_t t0 = clock->nowMs() + 10'000;
    clock->set(t0);
    // Both stamps are set by hand: the advert period starts at t0, and the 5,000 ms between public
    // lines is already over, so the first line waits for the period alone.
    s.lastAdvertTime = t0;
    code().lastPublicChatTime = t0 - 5000;
    SendQueue::gI().clear();
    std::vector<int64_t> at;
    // In the second row a turn comes at every step, yet public lines must be 5,000 ms apart, and a
    // turn that falls in that gap is used up. "a" goes out at 1,001; b, c, a and b are lost up to
    // 5,005; "c" goes at 6,006; a, b, c and a are lost up to 10,010; "b" goes at 11,011.
    for (int64_t t = r.step; t <= r.until; t += r.step) {
      clock->set(t0 + t);
      const size_t before = sent().size();
      shop().postAdvert();
      if (sent().size() > before) at.push_back(t);
    }
    EXPECT_EQ(lines(), r.want);
    if (r.period == 6000) {
      EXPECT_EQ(at, (std::vector<int64_t>{7000, 14'000, 21'000, 28'000}));
    }
    for (size_t i = 1; i < at.size(); ++i) EXPECT_GE(at[i] - at[i - 1], 5000);
  }
  // The boundary: 6,000 ms after the last line, none; 6,001, one.
  s.advertPeriodMs = 6000;
  const int64_t t = clock->nowMs() + 10'000;
  s.lastAdvertTime = t;
  code().lastPublicChatTime = 0;
  SendQueue::gI().clear();
  clock->set(t + 6000);
  shop().postAdvert();
  EXPECT_TRUE(sent().empty());
  clock->set(t + 6001);
  shop().postAdvert();
  EXPECT_EQ(sent().size(), 1u);
}

TEST_F(ShopBotTest, APriceListIsFiveLinesFiftyMsApart) {
  stock("a1", cloth, 1500);
  stock("bk", stone, 20);
  stock("c3", tmpl(9, 3, 0, false, "Mũ"), 7);
  // 40 stones and no cloth, so the list must show 40 left for bk and 0 for a1: goods that are out
  // of stock are listed too.
  bagItem(0, stone, 40);
  me().cx = 120, me().cy = 60;
  const uint64_t firstWait = clock->waitsStarted();
  Auto_SellPro::sendPriceList("Bình");
  ASSERT_TRUE(chatting());
  Auto_SellPro::sendPriceList("Chi");  // dropped while one runs
  auto linesSent = [] {
    size_t n = 0;
    for (const Sent& s : sent()) n += s.command == -22;
    return n;
  };
  std::vector<size_t> gone;  // lines sent at each pause's end
  {
    SlotUnlock unlock;
    // The clock may move only once the list has begun its first pause. An advance made earlier
    // would not count towards that pause, and the test would be one step off from then on.
    ASSERT_TRUE(eventually([&] { return clock->waitsStarted() > firstWait; }, 20'000));
    for (int i = 0; i < 5; ++i) {
      // The count is taken before the clock moves, so the wait that follows sees either the next
      // pause begin or the list end. Either way the line of this round has been sent before it is
      // counted.
      const uint64_t waits = clock->waitsStarted();
      clock->advance(Auto_Chat_SellPro::kGapMs);
      ASSERT_TRUE(eventually(
          [&] { return clock->waitsStarted() > waits || !locked(slot, [] { return chatting(); }); },
          20'000));
      gone.push_back(locked(slot, linesSent));
    }
  }
  EXPECT_EQ(gone, (std::vector<size_t>{1, 2, 3, 4, 5}));
  ASSERT_TRUE(listEnds());
  const Texts got = lines();
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[0], "Bình|@NN: bán hàng auto. Lang khu 5 tọa độ: 120-60");
  const std::string tag = "mãvp: ";
  // The example in the last line uses the code of the first entry, which depends on the table's
  // order, so it is read from the output. Two characters are enough because every code here has
  // two.
  const std::string first = got[1].substr(got[1].find(tag) + tag.size(), 2);
  EXPECT_EQ(got[4], "Bình|@NN: chat ''mua solg mãvp'' để mua. vd: ''mua 12 " + first + "''");
  EXPECT_TRUE(
      std::count(got.begin(), got.end(), "Bình|@NN: mãvp: bk (Đá) bán: 20xu/1cái. còn 40 cái"));
  EXPECT_TRUE(
      std::count(got.begin(), got.end(), "Bình|@NN: mãvp: a1 (Áo) bán: 1.500xu/1cái. còn 0 cái"));
  // The same player 3 s later: nothing; 6 s after the list: a new one.
  SendQueue::gI().clear();
  clock->advance(3000);
  Auto_SellPro::sendPriceList("Bình");
  EXPECT_FALSE(chatting());
  clock->advance(3000);
  Auto_SellPro::sendPriceList("Bình");
  EXPECT_TRUE(chatting());
  // The stock emptied meanwhile: the list ends at its sweep, the flag cleared.
  shopState().stockTable.clear();
  ASSERT_TRUE(listEnds());
  EXPECT_TRUE(lines().empty());
  EXPECT_FALSE(chatting());
}

// The newcomer hook and a stock removal race the price list's runner; the flag and the table
// stay whole.
TEST_F(ShopBotTest, ThePriceListRunsBesideNewcomersAndRemovals) {
  for (int i = 0; i < 30; ++i) stock("c" + std::to_string(i), cloth, 10 + i);
  shopState().priceListToNewcomers = true;
  startShop();
  int lists = 0;
  for (int round = 0; round < 20; ++round) {
    kit::PeerCharInfo info;
    info.name = "N" + std::to_string(round);
    dispatch(3, kit::charArrives(5000 + round, info));
    // Not every arrival starts a list, since one that is still running drops the new request. The
    // test therefore asks only for more than none at the end.
    lists += chatting();
    shopState().stockTable.remove("c" + std::to_string(round));
    // Giving up the slot for the rest of the round lets the list go on, so the next arrival and
    // removal fall at changing points of its run.
    SlotUnlock unlock;
    clock->advance(Auto_Chat_SellPro::kGapMs);
    std::this_thread::yield();
  }
  EXPECT_GT(lists, 0);
  ASSERT_TRUE(listEnds());
  // 30 codes less the 20 removed, one in each round, leave 10. A lost or doubled removal would
  // show here.
  EXPECT_EQ(shopState().stockTable.size(), 10);
}

}  // namespace
}  // namespace qel::test
