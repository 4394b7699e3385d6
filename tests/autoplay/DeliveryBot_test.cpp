// The delivery bot's seller list and its record, the bag tests and the seller accounts' private
// lines that start a delivery, on a seeded slot.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "autoplay/Auto_GiaoDo.h"
#include "autoplay/Auto_NVHN.h"
#include "autoplay/UpkeepFixture.h"
#include "autoplay/tasks/Auto_TuDanh.h"
#include "fixture/WorldFixture.h"
#include "peer/ItemPayloads.h"
#include "platform/GameError.h"
#include "platform/RMS.h"
#include "world/TileMap.h"

namespace qel::test {
namespace {

using Texts = std::vector<std::string>;

// Each test starts from a newly built bot state, so a seller list or bot instance left by an
// earlier test can't decide its result.
class DeliveryBotTest : public UpkeepTest {
 protected:
  void SetUp() override {
    UpkeepTest::SetUp();
    // A clock well past zero keeps the times computed backwards from now, such as now minus 55,000
    // ms, positive and distinct from the marker value 1 that a test below uses.
    clock->set(10'000'000);
    Auto_GiaoDo::st() = Auto_GiaoDoState();
    // Map ids 0 to 99 have a name here. The calls for maps 7 and 10 fall inside that range, and
    // the one for map 150 falls outside it.
    TileMap::st().mapNames.assign(100, "Map");
  }
  static std::vector<std::string> listed() { return Auto_GiaoDo::st().sellerAccounts.snapshot(); }
  Texts lines() { return chatLines(); }
};

TEST_F(DeliveryBotTest, TheSellerListAndItsRecord) {
  struct Row {
    const char* record;
    Texts names;
  } rows[] = {{"a;b;a", {"a", "b"}}, {"a;;b;", {"a", "", "b"}}, {"", {}}};
  // A new state reads its list from the record. A repeated name is dropped, an empty name between
  // two separators is kept, and a closing separator adds no further name, so "a;;b;" gives three
  // entries.
  for (const Row& r : rows) {
    RMS::saveRMSString(Auto_GiaoDo::kListRecord, std::string(r.record));
    EXPECT_EQ(Auto_GiaoDoState().sellerAccounts.snapshot(), r.names) << r.record;
  }
  EXPECT_FALSE(Auto_GiaoDo::isSellerAccount("Nong"));
  // Adding reports whether the list changed, so the second "Nong" returns false. The lookup is
  // case-sensitive, which is why "nong" isn't found.
  EXPECT_TRUE(Auto_GiaoDo::addSellerAccount("Nong"));
  EXPECT_FALSE(Auto_GiaoDo::addSellerAccount("Nong"));
  EXPECT_TRUE(Auto_GiaoDo::addSellerAccount("Lan"));
  EXPECT_TRUE(Auto_GiaoDo::isSellerAccount("Nong"));
  EXPECT_FALSE(Auto_GiaoDo::isSellerAccount("nong"));
  // The names are joined by ";" in the order they were added, without a closing separator.
  Auto_GiaoDo::saveSellerAccounts();
  EXPECT_EQ(RMS::loadRMSString(Auto_GiaoDo::kListRecord, RMS::Kind::data), "Nong;Lan");
  EXPECT_TRUE(Auto_GiaoDo::removeSellerAccount(std::string("Nong")));
  EXPECT_FALSE(Auto_GiaoDo::removeSellerAccount(std::string("Nong")));
  EXPECT_TRUE(Auto_GiaoDo::removeSellerAccount(std::string("Lan")));
  // Saving an empty list leaves no record to load, rather than one with empty text.
  Auto_GiaoDo::saveSellerAccounts();
  EXPECT_FALSE(RMS::loadRMS(Auto_GiaoDo::kListRecord, RMS::Kind::data));

  // Characters of the map are found by their exact name, case included. An empty or unknown name
  // gives null.
  EXPECT_EQ(Auto_GiaoDo::findCharByName("Bình"), GameScr::findCharById(world::kOtherId));
  EXPECT_EQ(Auto_GiaoDo::findCharByName("bình"), nullptr);
  EXPECT_EQ(Auto_GiaoDo::findCharByName(""), nullptr);
}

TEST_F(DeliveryBotTest, GoodsAreUnlockedItemsOfTheCodes) {
  auto goods = tmpl(122, 3);
  tmpl(121, 3);
  EXPECT_FALSE(Auto_GiaoDo::hasGoodsInBag(Texts{"122"}));
  // The locked item stays in slot 2 for the rest of the test. Only the unlocked one put in slot 5
  // later makes the bag count as holding goods.
  bagItem(2, goods)->isLock = true;
  EXPECT_FALSE(Auto_GiaoDo::hasGoodsInBag(Texts{"122"}));
  bagItem(5, goods);
  struct Row {
    Texts codes;
    bool bag;
  } rows[] = {{{"122"}, true}, {{"abc", "122"}, true}, {{"121"}, false},
              {{}, false},     {{"99999"}, false},     {{" 122"}, false}};
  // One matching code is enough, and an unreadable code such as "abc" is passed over without
  // spoiling the others. Codes aren't trimmed: " 122" matches nothing.
  for (const Row& r : rows) EXPECT_EQ(Auto_GiaoDo::hasGoodsInBag(r.codes), r.bag) << r.codes.size();
  EXPECT_TRUE(Auto_GiaoDo::isGoodsItem(me().arrItemBag[5], Texts{"1", "122"}));
  EXPECT_FALSE(Auto_GiaoDo::isGoodsItem(me().arrItemBag[2], Texts{"122"}));
  EXPECT_FALSE(Auto_GiaoDo::isGoodsItem(me().arrItemBag[5], Texts{}));
  EXPECT_FALSE(Auto_GiaoDo::isGoodsItem(nullptr, Texts{"122"}));
}

TEST_F(DeliveryBotTest, ACallFromASellerStartsADelivery) {
  tmpl(121, 3);
  bagItem(4, tmpl(122, 3));
  Auto_GiaoDo::addSellerAccount("Shop");
  struct Row {
    const char* sender;
    const char* text;
    bool started;
    Texts reply;
  } rows[] = {
      {"Shop", "@cmdcall $7:2:5 121:122# 40", true, {}},
      {"Shop", "@cmdcall $7:2:5 abc:122# 40", true, {}},
      {"Lan", "@cmdcall $7:2:5 121:122# 40", false, {}},
      {"Shop", "@cmdcall 7:2:5 121:122# 40", false, {}},
      {"Shop", "@cmdcall $7:2:5 121:122 40", false, {}},
      {"Shop", "@cmdcall $7:2:5# 40", false, {}},
      {"Shop", "@cmdcall $x:2:5 122# 40", false, {}},
      {"Shop", "@cmdcall $7:2 122# 40", false, {}},
      {"Shop", "@cmdcall $150:2:5 122# 40", false, {}},
      {"Shop", "@cmdcall $7:-1:5 122# 40", false, {}},
      {"Shop", "@cmdcall $7:2:0 122# 40", false, {}},
      {"Shop", "@cmdcall $7:2:5 121:300# 40", false, {"Shop|@NN: chua co hang goi cc"}},
  };
  // In "$7:2:5 121:122#" the numbers are map 7, zone 2 and count 5, followed by the item codes.
  // The bag holds only 122, yet the call is accepted, since one code in stock suffices. Malformed
  // or out-of-range calls are refused silently; a well-formed call without stock, 121:300, is
  // refused with a reply to the seller.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    // Dropping the instance makes the next gI() build a new bot, so the fields checked below can't
    // come from the row before.
    Auto_GiaoDo::st().instance.reset();
    const auto hunt = std::make_shared<Auto_TuDanh>();
    code().auto_ = hunt;
    Auto_GiaoDo& bot = Auto_GiaoDo::gI();
    EXPECT_EQ(bot.takePrivateLine(r.sender, r.text), r.started);
    // A refused call must leave the hunt as the slot's current task.
    EXPECT_EQ(code().auto_.get() == &bot, r.started);
    if (r.started) {
      // The interrupted task is kept in the bot, which is what lets the end of the delivery give
      // the slot back to it.
      EXPECT_EQ(bot.auto_, hunt);
      EXPECT_EQ(bot.receiverName, "Shop");
      EXPECT_EQ(bot.mapID, 7);
      EXPECT_EQ(bot.zoneID, 2);
      EXPECT_EQ(bot.requestedCount, 5);
      EXPECT_EQ(bot.itemCodes.back(), "122");
      EXPECT_EQ(bot.tradeStep, 0);
    }
    EXPECT_EQ(lines(), r.reply);
    SendQueue::gI().clear();
  }
  // Not while a quest task or the bot itself is current; through the receiver while hunting.
  for (bool quest : {true, false}) {
    Auto_GiaoDo::st().instance.reset();
    // gI() has to run before st().instance is read below, because the reset has just emptied it.
    Auto_GiaoDo& bot = Auto_GiaoDo::gI();
    code().auto_ =
        quest ? std::shared_ptr<Auto>(std::make_shared<Auto_NVHN>()) : Auto_GiaoDo::st().instance;
    const auto before = code().auto_;
    EXPECT_FALSE(bot.takePrivateLine("Shop", "@cmdcall $7:2:5 122# 40"));
    EXPECT_EQ(code().auto_, before);
  }
  code().auto_ = std::make_shared<Auto_TuDanh>();
  Code::handlePrivateChat("Shop", "@cmdcall $7:2:5 122# 40");
  EXPECT_EQ(code().auto_, Auto_GiaoDo::st().instance);
}

TEST_F(DeliveryBotTest, ASellersAnswerBringsTheNextCallCloser) {
  Auto_GiaoDo::addSellerAccount("Shop");
  struct Row {
    const char* sender;
    const char* text;
    bool taken;
  } rows[] = {{"Shop", "Hiện tại không online.", true},
              {"Shop", "@12: em an com roi", true},
              {"Lan", "Hiện tại không online.", false},
              {"Shop", "hello", false}};
  for (const Row& r : rows) {
    Auto_GiaoDo& bot = Auto_GiaoDo::gI();
    // The value 1 marks an untouched time, so a line that isn't taken can be told from one that
    // sets it.
    bot.lastPingTime = 1;
    EXPECT_EQ(bot.takePrivateLine(r.sender, r.text), r.taken) << r.text;
    // With the clock at 10,000,000 ms, a taken answer sets the last ping to 9,945,000, as if it
    // had been sent 55 seconds ago.
    EXPECT_EQ(bot.lastPingTime, r.taken ? clock->nowMs() - 55'000 : 1) << r.text;
  }
}

TEST_F(DeliveryBotTest, TheEndHandsTheSlotBack) {
  struct Row {
    std::shared_ptr<Auto> back;
    bool returns;
  } rows[] = {{std::make_shared<Auto_TuDanh>(), true},
              {nullptr, false},
              {std::make_shared<Auto_GiaoDo>(), false}};
  for (const Row& r : rows) {
    Auto_GiaoDo& bot = Auto_GiaoDo::gI();
    code().auto_ = Auto_GiaoDo::st().instance;
    bot.auto_ = r.back;
    bot.itemCodes = {"122"};
    bot.receiverName = "Shop";
    bot.endDelivery();
    // A kept hunt returns to the slot. With nothing kept, or with another delivery bot kept, the
    // slot ends up empty, so one delivery doesn't hand over to another.
    EXPECT_EQ(code().auto_, r.returns ? r.back : nullptr);
    EXPECT_TRUE(bot.itemCodes.empty() && bot.receiverName.empty());
  }
}

TEST_F(DeliveryBotTest, OnlyTheReceiverGivesTheNextCount) {
  Auto_GiaoDo& bot = Auto_GiaoDo::gI();
  struct Row {
    const char* sender;
    const char* text;
    bool known;  // the receiver found in the map
    int count;
  } rows[] = {{"Bình", "@cmdmax $7# 12", true, 7},
              {"Chi", "@cmdmax $7# 12", true, -1},
              {"Bình", "@cmdmax $7# 12", false, -1},
              {"Bình", "@cmdmax $x# 12", true, -1},
              {"Bình", "@12: @cmdmax $7#", true, -1}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.sender) + ": " + r.text);
    code().auto_ = Auto_GiaoDo::st().instance;
    // The value -1 stands for no count received, so it shows whether the line was accepted.
    bot.requestedCount = -1;
    bot.receiverChar = r.known ? GameScr::findCharById(world::kOtherId) : nullptr;
    // A GameError thrown for a line must not end the test, because the count still has to be
    // checked afterwards.
    try {
      Code::handlePrivateChat(r.sender, r.text);
    } catch (const GameError&) {
      // the reader's boundary prints it
    }
    EXPECT_EQ(bot.requestedCount, r.count);
  }
}

// These tests begin with a call already accepted: three items of code 122 for Bình, with the hunt
// kept for the return and the receiver already found.
class DeliveryTradeTest : public DeliveryBotTest {
 protected:
  void SetUp() override {
    DeliveryBotTest::SetUp();
    TileMap::st().zoneID = 3;
    me().cx = 195, me().cy = 96;  // next to Bình
    hunt = std::make_shared<Auto_TuDanh>();
    // The hunt must be current before the call is taken, since that is the moment the bot stores
    // the task to go back to.
    code().auto_ = hunt;
    Auto_GiaoDo::addSellerAccount("Bình");
    goods = tmpl(122, 3);
    for (int i = 0; i < 5; ++i) bagItem(i, goods);
    // Of the five items four stay unlocked, one more than the call asks for, so both the lock and
    // the count limit show in the result.
    me().arrItemBag[1]->isLock = true;
    ASSERT_TRUE(bot().takePrivateLine("Bình", "@cmdcall $10:3:3 122# 40"));
    bot().receiverChar = GameScr::findCharById(world::kOtherId);
    SendQueue::gI().clear();
  }
  static Auto_GiaoDo& bot() { return Auto_GiaoDo::gI(); }
  // Puts the screen in the state of a newly opened trade with the given partner: both sides have
  // twelve empty places and stand at stage 0.
  static void window(const std::string& partner) {
    auto& s = scr();
    s.isPaintTrade = true;
    GameScr::gI().tradeName = partner;
    s.arrItemTradeMe.assign(12, nullptr);
    s.arrItemTradeOrder.assign(12, nullptr);
    s.typeTrade = s.typeTradeOrder = 0;
  }
  std::shared_ptr<Auto_TuDanh> hunt;
  std::shared_ptr<ItemTemplate> goods;
};

TEST_F(DeliveryTradeTest, EveryWaitingStepEndsAtItsLimit) {
  struct Row {
    int step;
    int64_t limit;
    bool window;
    int partnerStage;
    int after;  // the step once the limit is reached
  } rows[] = {{37, 35'001, false, 0, 0},
              {-37, 35'001, true, 0, 0},
              {45, 35'001, true, 0, 0},
              {-45, 35'001, true, 1, 0},
              {57, 2'001, false, 0, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.step);
    // The first pass stops one millisecond short of the limit, the second reaches it. Step 37
    // therefore still holds after 35,000 ms and falls back to 0 after 35,001.
    for (int64_t before : {int64_t{1}, int64_t{0}}) {
      bot().receiverChar = GameScr::findCharById(world::kOtherId);
      bot().requestedCount = 3;
      bot().tradeStep = r.step;
      bot().stepTime = clock->nowMs() - (r.limit - before);
      scr().isPaintTrade = false;
      // The partner's stage is set after window(), which would otherwise put it back to 0.
      if (r.window) window("Bình"), scr().typeTradeOrder = r.partnerStage;
      bot().update();
      EXPECT_EQ(bot().tradeStep, before ? r.step : r.after) << before;
    }
  }
  // Another character's window is never filled.
  bot().receiverChar = GameScr::findCharById(world::kOtherId);
  bot().requestedCount = 3;
  bot().tradeStep = 37;
  // A fresh step time keeps the limit out of play, so the unchanged step is due to the partner's
  // name alone.
  bot().stepTime = clock->nowMs();
  window("Chi");
  SendQueue::gI().clear();
  bot().update();
  EXPECT_EQ(bot().tradeStep, 37);
  EXPECT_TRUE(sent().empty());
}

TEST_F(DeliveryTradeTest, ATradeHandsOverTheUnlockedGoodsAndTheSlotGoesBack) {
  bot().update();
  EXPECT_EQ(commands(), std::vector<int>{43});
  SendQueue::gI().clear();
  dispatch(37, kit::tradeOpen("Bình"));
  // Filling the window pauses on the slot clock, so this update runs as a step while the test
  // moves the clock until it finishes.
  startStep([&] { bot().update(); });
  advanceToNextWait(1000);
  ASSERT_TRUE(finished());
  EXPECT_EQ(bot().tradeStep, -37);
  // The bag is used from the front: slots 0, 2 and 3 make up the three items, slot 1 being locked.
  EXPECT_EQ(bot().tradeItemCount, 3);
  EXPECT_TRUE(me().arrItemBag[1] && me().arrItemBag[4]);  // the locked one and the fourth stay
  EXPECT_EQ(commands(), std::vector<int>{45});
  dispatch(45, kit::partnerOffer(0, {}));
  // The confirmation, command 46, is held back for six seconds: nothing goes out at 5,999 ms, and
  // it is sent at 6,000.
  clock->advance(5999);
  SendQueue::gI().clear();
  bot().update();
  EXPECT_TRUE(sent().empty());
  clock->advance(1);
  bot().update();
  EXPECT_EQ(commands(), std::vector<int>{46});
  dispatch(58, kit::tradeEnd(0));
  bot().update();
  EXPECT_EQ(code().auto_, hunt);
}

TEST_F(DeliveryTradeTest, AReceiverThatNeverComesOrNeverOpensEndsTheDelivery) {
  for (bool present : {true, false}) {
    SCOPED_TRACE(present);
    code().auto_ = Auto_GiaoDo::st().instance;
    bot().auto_ = hunt;
    // Both rows share one bot, so the trade state and the count of unanswered invites are cleared
    // by hand before each.
    bot().resetTrade();
    bot().invitesUnanswered = 0;
    bot().receiverName = present ? "Bình" : "Nobody";
    bot().receiverChar = present ? GameScr::findCharById(world::kOtherId) : nullptr;
    SendQueue::gI().clear();
    // Each turn lets one invite run past its 35-second limit. Ten invites are sent to a receiver
    // who is present and none to an absent one; the bound of eleven turns stops the loop if the
    // delivery doesn't end.
    for (int i = 0; i < 11 && code().auto_ != hunt; ++i) {
      bot().update();
      clock->advance(35'001);
    }
    EXPECT_EQ(code().auto_, hunt);
    const std::vector<int> got = commands();
    EXPECT_EQ(std::count(got.begin(), got.end(), 43), present ? 10 : 0);
  }
}

}  // namespace
}  // namespace qel::test
