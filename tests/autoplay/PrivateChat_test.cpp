// Private chat: the receiver's branches and status replies, the bot list words with their two
// records, the saved player-kill list, the order note and the lucky-draw bot form.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "autoplay/Auto_Buy.h"
#include "autoplay/Auto_GiaoDo.h"
#include "autoplay/Auto_NTGT.h"
#include "autoplay/Auto_SellPro.h"
#include "autoplay/Code.h"
#include "autoplay/EngineTestSupport.h"
#include "autoplay/bots/Auto_Cho_LenhVXMM.h"
#include "autoplay/bots/Auto_ThueBot_VXMM.h"
#include "autoplay/bots/List_ThueBot_VXMM.h"
#include "autoplay/forms/FormThueBotVXMM.h"
#include "autoplay/forms/SavePk.h"
#include "autoplay/tasks/Auto_TanSat.h"
#include "host/GameCanvas.h"
#include "net/SendQueue.h"
#include "platform/ByteStream.h"
#include "platform/Clock.h"
#include "platform/RMS.h"
#include "platform/RecordWriter.h"
#include "screen/GameScr.h"
#include "ui/ChatManager.h"
#include "ui/ChatPopup.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/ItemTemplates.h"
#include "world/Party.h"
#include "world/TileMap.h"

namespace qel::test {
namespace {

using Texts = std::vector<std::string>;

// Feeds private chat lines to the receiver and checks who is answered, with what text and how
// often. A line first goes into the sender's chat tab and then to the handler, which may give it
// to the current task, treat it as a command or queue a status reply. Replies wait in a paced
// queue, so replies() moves the clock and drains it before reading the sent lines. The fixtures
// derived from this one reuse that setup for the bot lists, the order note and the lucky-draw
// form. Much of the state is shared through st(), so SetUp resets what the tests rely on.
class PrivateChatTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    clock->advance(100'000);
    selectSkill(9);
    me().cName = "Kiem";
    me().cx = 120;
    me().cy = 240;
    me().charFocus.reset();
    me().chatPopup.reset();
    // Off by default, so that a leader's line is not taken as a party command; the leader test
    // turns it on.
    Char::st().isADanhNhom = false;
    // Lead, Mem and Pal stand for the three ways to be entitled to an answer: group leader, group
    // member and party member. Any other name is a stranger.
    code().cNameLeader = "Lead";
    code().vMember.removeAllElements();
    code().vMember.addElement("Mem");
    code().auto_.reset();
    code().nameControl.clear();
    GameScr::st().vParty.removeAllElements();
    GameScr::st().vParty.addElement(std::make_shared<Party>(7, 0, "Pal", false));
    TileMap::st().mapID = 2;
    TileMap::st().zoneID = 4;
    // The map's name is looked up by its id, so map 2 reads as "Làng" in the position reply.
    TileMap::st().mapNames = {"A", "B", "Làng"};
    // Requests and hooks caused by the setup itself must not show up in a test's results.
    SendQueue::gI().clear();
    hooks().clear();
  }
  static CodeState& code() { return Code::st(); }
  // As the dispatcher does: the line goes to the sender's tab first.
  static void receive(const std::string& name, const std::string& text) {
    ChatManager::gI().addPrivateMessage(name, name, text);
    Code::handlePrivateChat(name, text);
  }
  // The private lines sent after the queue drained, as "receiver|text".
  Texts replies() {
    // A private line leaves the queue after its gap has passed, so the clock moves on by one gap
    // per round. The limit of 200 rounds ends the loop if the queue does not drain. As this moves
    // the time, tests that measure a pause send their lines first and call this afterwards.
    for (int i = 0; i < 200 && Code::queuedPrivateLines() > 0; ++i) {
      clock->advance(Code::kPrivateGapMs);
      hub.privateChat();
    }
    Texts out;
    for (const Sent& s : sent()) {
      if (s.command != -22) continue;
      // The payload holds two length-prefixed strings, the receiver and then the text, and they
      // must be read in that order.
      ByteReader r(reinterpret_cast<const int8_t*>(s.payload.data()), s.payload.size());
      std::string to = r.readUTF();
      out.push_back(to + "|" + r.readUTF());
    }
    // Emptied so that the next call reports just the replies that came after this one.
    SendQueue::gI().clear();
    return out;
  }
  template <class T>
  static std::shared_ptr<T> makeCurrent(std::shared_ptr<T> task) {
    // Sets the task directly and not through a hand-over, so the task's own auto_ is left as it
    // was.
    code().auto_ = task;
    return task;
  }
  // An unstacked item template of kind 3, put into the slot's table.
  static std::shared_ptr<ItemTemplate> goodsTemplate(int id) {
    auto t =
        std::make_shared<ItemTemplate>(static_cast<int16_t>(id), 3, 0, "Vật", "", 0, 0, 0, false);
    // The template is registered as well as returned, so that code looking it up by id finds the
    // same object.
    ItemTemplates::add(t);
    return t;
  }
  static bool hooked(const std::string& entry) {
    for (const std::string& h : hooks())
      if (h == entry) return true;
    return false;
  }
  Code hub;
};

// Strangers get no answer to any of the three questions. The words match in any case, as "MapUp"
// and "YenXu" show. Other lines, the offline notice among them, are met with silence even from the
// party.
TEST_F(PrivateChatTest, StatusRepliesOnlyToTheGroupAndTheParty) {
  me().yen = 7;
  me().xu = 8;
  me().luong = 9;
  const std::string pos = "Tọa độ: 120-240map 2: Làng khu: 4";
  const std::string wealth = "Yên: 7 Xu: 8 Lượng: 9";
  struct Row {
    const char* name;
    const char* text;
    Texts want;
  };
  for (const Row& r : {
           Row{"Lead", "mapup", {"Lead|" + pos}},
           Row{"Mem", "MapUp", {"Mem|" + pos}},
           Row{"Pal", "mapup", {"Pal|" + pos}},
           Row{"Stranger", "mapup", {}},
           Row{"Stranger", "yenxu", {}},
           Row{"Stranger", "level", {}},
           Row{"Lead", "YenXu", {"Lead|" + wealth}},
           Row{"Pal", "Hiện tại không online.", {}},
           Row{"Pal", "hello", {}},
       }) {
    // Five seconds between rows keep the pause of one answer per second from hiding a reply.
    clock->advance(5'000);
    receive(r.name, r.text);
    EXPECT_EQ(replies(), r.want) << r.name << " " << r.text;
  }
  // With a task current the position line names its status line.
  auto task = makeCurrent(std::make_shared<Auto_TanSat>());
  // Mem was last answered several rows ago, so the pause has long run out without moving the clock
  // here.
  receive("Mem", "mapup");
  EXPECT_EQ(replies(), (Texts{"Mem|" + pos + ". Đang bật: " + task->toString()}));
  // A seller account's call goes to the delivery bot first, which starts from the hunt.
  Auto_GiaoDo::addSellerAccount("Shop");
  auto goods = std::make_shared<Item>();
  goods->template_ = goodsTemplate(122);
  // The position on the item agrees with its place in the bag, slot 4.
  goods->indexUI = 4;
  goods->typeUI = 3;
  me().arrItemBag.assign(10, nullptr);
  me().arrItemBag[4] = goods;
  receive("Shop", "@cmdcall $2:4:5 122# 40");
  EXPECT_EQ(code().auto_.get(), &Auto_GiaoDo::gI());
  // The delivery bot remembers the hunt it interrupted.
  EXPECT_EQ(Auto_GiaoDo::gI().auto_, task);
  EXPECT_TRUE(replies().empty());
}

TEST_F(PrivateChatTest, OneAnswerPerSenderWithinTheSecond) {
  // Two asks of a sender not answered before: 1,000 ms apart one answer, 1,001 ms apart two.
  // Nothing drains the replies between the asks (the drain moves the clock).
  struct Row {
    // The two rows use different senders, because the pause is kept per sender and the first row's
    // answer would otherwise reach into the second.
    const char* sender;
    int64_t gap;
    size_t answers;
  } rows[] = {{"Mem", 1000, 1}, {"Pal", 1001, 2}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.gap);
    receive(r.sender, "yenxu");
    // One ask at time t and one at t+1,000 give a single answer; at t+1,001 the pause is over and
    // both are answered.
    clock->advance(r.gap);
    receive(r.sender, "yenxu");
    EXPECT_EQ(replies().size(), r.answers);
  }
  // 1,000 ms after an answer is still within its second; 1,001 ms is not.
  receive("Lead", "yenxu");
  clock->advance(1000);
  receive("Lead", "yenxu");
  // The refused ask at 1,000 ms did not start a new pause. Otherwise this one, 1 ms later, would
  // be refused as well.
  clock->advance(1);
  receive("Lead", "yenxu");
  EXPECT_EQ(replies().size(), 2u);
}

TEST_F(PrivateChatTest, LevelLinesAndTheGainsOfTheCurrentTask) {
  GameScr::st().exps.assign(60, 0);
  // Level 50 needs 100,000 experience, which makes the percentages easy to follow: 12,345 is
  // 12.345%, cut to 12.34 and not rounded up. A loss takes precedence over progress, so 2,000 lost
  // reads as -2.00%.
  GameScr::st().exps[50] = 100'000;
  me().clevel = 50;
  struct Row {
    int64_t expR, expDown;
    const char* want;
  };
  for (const Row& r : {Row{12'345, 0, "LV: 50 + 12.34%"}, Row{500, 0, "LV: 50 + 0.50%"},
                       Row{12'345, 2'000, "LV: 50 + -2.00%"}}) {
    me().cExpR = r.expR;
    me().cExpDown = r.expDown;
    clock->advance(5'000);
    receive("Lead", "level");
    EXPECT_EQ(replies(), (Texts{std::string("Lead|") + r.want})) << r.want;
  }
  // Without the loss the first line goes back to 12.34%.
  me().cExpDown = 0;
  // A task started 90 s ago with 25,000 experience and 300 yen gained since.
  auto task = makeCurrent(std::make_shared<Auto_TanSat>());
  me().cEXP = 1'025'000;
  task->cExp = 1'000'000;
  me().yen = 1'300;
  task->yen = 1'000;
  clock->advance(5'000);
  // The extra 500 ms show that just whole seconds count: 90.5 s is taken as 90, written 01:30. A
  // gain of 25,000 in 90 s makes 1,000,000 an hour, ten times the level's 100,000 and hence
  // 1000.0%.
  task->autoStartTime = Clock::now() - 90'500;
  receive("Lead", "level");
  EXPECT_EQ(replies(), (Texts{"Lead|LV: 50 + 12.34%",
                              "Lead|Up 25000 - 25.0% trong 01:30 perh=1000000 - 1000.0%"}));
  clock->advance(5'000);
  // The start is set again because both the advance and the drained replies have moved the clock.
  task->autoStartTime = Clock::now() - 90'500;
  receive("Lead", "yenxu");
  // Kept in a variable, since a second call would find the queue already emptied.
  const Texts yen = replies();
  ASSERT_EQ(yen.size(), 2u);
  // The yen rate is worked out in whole yen per second: 300 / 90 gives 3, and 3 * 3,600 is 10,800.
  // Multiplying first would give 12,000.
  EXPECT_EQ(yen[1], "Lead|Up 300 trong 01:30 perh=10800");
  // Started within the second: no second line; no experience table: no line at all.
  task->autoStartTime = Clock::now() + 5'000 - 500;
  clock->advance(5'000);
  receive("Lead", "yenxu");
  EXPECT_EQ(replies().size(), 1u);
  // A percentage of 0 needed experience cannot be formed, so the whole answer is left out, the
  // gain line included.
  GameScr::st().exps[50] = 0;
  clock->advance(5'000);
  receive("Lead", "level");
  EXPECT_TRUE(replies().empty());
}

TEST_F(PrivateChatTest, TheCurrentBotTakesItsLines) {
  // The shop bot takes every line.
  Auto_SellPro::gI();
  makeCurrent(Auto_SellPro::st().instance);
  receive("Lead", "yenxu");
  EXPECT_TRUE(replies().empty());  // no status reply: the line was the shop's

  // The delivery bot: only its partner's "@cmdmax" with a number.
  Auto_GiaoDo& delivery = Auto_GiaoDo::gI();
  makeCurrent(Auto_GiaoDo::st().instance);
  // The delivery bot knows its partner by this character's name.
  delivery.receiverChar = std::make_shared<Char>();
  delivery.receiverChar->cName = "Shop";
  // -1 marks that no count was received, so a row that is ignored leaves it visible.
  delivery.requestedCount = -1;
  // The number has to stand between '$' and '#' in that order, and the line must begin with the
  // command itself: a leading space is enough to have it ignored. Text after '#' is allowed, so
  // "$12# 34" gives 12. The last row keeps that 12, as a line of another sender does not touch it.
  struct Row {
    const char* name;
    const char* text;
    int count;
  };
  for (const Row& r : {Row{"Other", "@cmdmax $5#", -1}, Row{"Shop", "@cmdmax $x#", -1},
                       Row{"Shop", "@cmdmax #5$", -1}, Row{"Shop", " @cmdmax $5#", -1},
                       Row{"Shop", "@cmdmax $12# 34", 12}, Row{"Lead", "yenxu", 12}}) {
    clock->advance(5'000);
    receive(r.name, r.text);
    EXPECT_EQ(delivery.requestedCount, r.count) << r.name << " " << r.text;
  }
  // This covers the leader's "yenxu" too, which goes unanswered while the delivery bot is current.
  EXPECT_TRUE(replies().empty());

  // The ring-order bot gets every line; without it a ring order is a plain line.
  makeCurrent(Auto_NTGT::st().instance ? Auto_NTGT::st().instance
                                       : (Auto_NTGT::gI(), Auto_NTGT::st().instance));
  // The ring-order bot is given one price, so that the order has something to be checked against.
  Auto_NTGT::gI().sellablePrices = std::vector<int32_t>{50000};
  receive("Buyer", "NTGT3");
  EXPECT_EQ(replies().size(), 1u);
  // The same line from the same sender now finds no bot and matches no status word.
  code().auto_.reset();
  receive("Buyer", "NTGT3");
  EXPECT_TRUE(replies().empty());

  // The buyer bot gets the lines that are no status question.
  code().autobuy = std::make_shared<Auto_Buy>();
  makeCurrent(code().autobuy);
  clock->advance(5'000);
  receive("Stranger", "sell");
  // Unlike a status question, the buyer bot's answer also goes to a stranger.
  EXPECT_EQ(replies(), Texts{"Stranger|<Hiện mk ko mua vp nào>"});
}

TEST_F(PrivateChatTest, TheRentedBotsAcceptanceAndOrder) {
  auto wait = std::make_shared<Auto_Cho_LenhVXMM>();
  // The task that takes over must exist beforehand, because the accepted line switches to this
  // very object.
  code().thueBotVxmm = std::make_shared<Auto_ThueBot_VXMM>();
  code().nameControl = "Boss";
  makeCurrent(wait);
  // The word is right but the sender is not the controller, so the waiting task stays current.
  receive("Other", "vxmm");
  EXPECT_EQ(code().auto_, wait);
  // The word may stand anywhere in the controller's line; it need not be the whole text.
  receive("Boss", "go vxmm");
  ASSERT_EQ(code().auto_, code().thueBotVxmm);
  // The waiting task is kept as the predecessor of the rented bot.
  EXPECT_EQ(code().auto_->auto_, wait);

  // Only the served bot's line counts, and only while its answer is awaited.
  auto& s = Auto_ThueBot_VXMM::st();
  // The trade state is shared, so it is cleared before the test sets its own bot and its own
  // waiting state.
  Auto_ThueBot_VXMM::resetTradeState();
  s.botNames.addElement("Bot1");
  s.isWaitingConfirmation = true;
  // The text is the same as the one accepted below, so the sender alone makes the difference.
  receive("Stranger", "tối đa 5000");
  EXPECT_FALSE(s.isTrading);
  EXPECT_EQ(bubble(), "");
  receive("Bot1", "tối đa 5000");
  EXPECT_TRUE(s.isTrading);
  EXPECT_EQ(bubble(), "Bot đã nhận đơn, tiến hành giao dịch");
}

TEST_F(PrivateChatTest, TheLeadersLineIsAppliedAndStillAnswered) {
  Char::st().isADanhNhom = true;
  // The party command switches to this object, so it has to be there before the line arrives.
  code().tanSat = std::make_shared<Auto_TanSat>();
  receive("Lead", "ts 2 4 1");
  EXPECT_EQ(code().auto_, code().tanSat);  // the party command
  // A line used up as a command gets no status reply.
  EXPECT_TRUE(replies().empty());
  clock->advance(5'000);
  receive("Lead", "yenxu");
  // The hunt started by the command has by now run for 5 seconds, long enough for the second line.
  EXPECT_EQ(replies().size(), 2u);  // answered, with the gain line of the task
}

// ------------------------------------------------------------------ the list words

class BotListTest : public PrivateChatTest {
 protected:
  // The base fixture runs first; then the bot names, their seconds and the seller accounts are
  // emptied, because the tests below compare whole lists.
  void SetUp() override {
    PrivateChatTest::SetUp();
    code().vBotVXMMs.removeAllElements();
    code().vGiayDatVX.removeAllElements();
    Auto_GiaoDo::st().sellerAccounts.removeAllElements();
  }
  // The list words take just the name from the focused character, so nothing else is set.
  static void focus(const std::string& name) {
    me().charFocus = std::make_shared<Char>();
    me().charFocus->cName = name;
  }
  // Names and seconds are two separate lists tied by their index. Joining them as "name@second"
  // shows at once if an add or a removal has shifted one against the other.
  static Texts bots() {
    Texts out;
    for (int i = 0; i < code().vBotVXMMs.size(); ++i)
      out.push_back(code().vBotVXMMs.elementAt(i) + "@" +
                    std::to_string(code().vGiayDatVX.elementAt(i)));
    return out;
  }
  // A missing record reads as no bytes at all, which differs from a stored empty list with its
  // four zero bytes.
  static Bytes record(const char* name) {
    return RMS::loadRMS(name, RMS::Kind::data).value_or(Bytes{});
  }
  static Texts sellers() {
    Texts out;
    const auto& l = Auto_GiaoDo::st().sellerAccounts;
    for (int i = 0; i < l.size(); ++i) out.push_back(l.elementAt(i));
    return out;
  }
};

TEST_F(BotListTest, SellerAccountsByNameAndByFocus) {
  struct Row {
    const char* line;
    const char* focused;  // nullptr: none
    const char* bubble;
    Texts after;
  };
  // The rows build on each other: the list left by one row is where the next begins. Two spaces
  // between names do not add an empty one, and a removal names just those that were really on the
  // list. A bare word acts on the focused character, or does nothing when there is none.
  for (const Row& r : {
           Row{"addb a  b", nullptr, "Thêm a, b vào d.s acc bán hàng", {"a", "b"}},
           Row{"addbx", nullptr, "", {"a", "b"}},
           Row{"addb", "Cc", "Thêm Cc vào d.s acc bán hàng", {"a", "b", "Cc"}},
           Row{"rmb zz", nullptr, "", {"a", "b", "Cc"}},
           Row{"rmb a zz Cc", nullptr, "Xóa a, Cc khỏi d.s acc bán hàng", {"b"}},
           Row{"rmb", "b", "Xóa b khỏi d.s acc bán hàng", {}},
           Row{"rmb", nullptr, "", {}},
       }) {
    // Without this the bubble of the row before could pass for an answer of this one.
    me().chatPopup.reset();
    if (r.focused)
      focus(r.focused);
    else
      me().charFocus.reset();
    // The words count as handled even when they change nothing.
    EXPECT_TRUE(Code::handleChat(r.line));
    EXPECT_EQ(bubble(), r.bubble) << r.line;
    EXPECT_EQ(sellers(), r.after) << r.line;
  }
  EXPECT_FALSE(
      RMS::loadRMSString("vemoSellerLists", RMS::Kind::data));  // an empty list deletes the record
}

TEST_F(BotListTest, TheBotListAndItsTwoRecords) {
  EXPECT_TRUE(Code::handleChat("rxa"));
  // An emptied list is stored, not deleted: four zero bytes for a count of 0.
  EXPECT_EQ(record(List_ThueBot_VXMM::kAccounts), (Bytes{0, 0, 0, 0}));
  EXPECT_EQ(record(List_ThueBot_VXMM::kSeconds), (Bytes{0, 0, 0, 0}));
  // SetUp left no character in focus, so the word asks for one.
  EXPECT_TRUE(Code::handleChat("addx"));
  EXPECT_EQ(bubble(), "Hãy chỉ vào nvat cần thêm vào ds");
  focus("A");
  Code::handleChat("addx5");
  EXPECT_EQ(bubble(), "Thêm nhân vật: A vào ds");
  focus("B");
  Code::handleChat("addx12");
  // Four bytes of count and two names of 3 bytes each, a length of two bytes and one letter: 4 + 2
  // * 3 = 10.
  EXPECT_EQ(record(List_ThueBot_VXMM::kAccounts).size(), 10u);
  // The count 2 is followed by the seconds 5 and 12, four bytes each, in the order of the names.
  EXPECT_EQ(record(List_ThueBot_VXMM::kSeconds), (Bytes{0, 0, 0, 2, 0, 0, 0, 5, 0, 0, 0, 12}));
  EXPECT_EQ(List_ThueBot_VXMM::findIndexByAccount("B"), 1);
  // Names are compared with their case, and -1 means not listed.
  EXPECT_EQ(List_ThueBot_VXMM::findIndexByAccount("b"), -1);
  focus("A");
  // Adding a listed name again replaces its second and moves it to the end: A@5, B@12 becomes
  // B@12, A@30.
  Code::handleChat("addx30");
  EXPECT_EQ(bubble(), "Cập nhật nhân vật: A đặt bot ở giây thứ: 30");
  EXPECT_EQ(bots(), (Texts{"B@12", "A@30"}));
  // "rx" on one not listed stores the lists unchanged.
  RMS::deleteRMS(List_ThueBot_VXMM::kSeconds);
  focus("Z");
  Code::handleChat("rx");
  EXPECT_EQ(bubble(), "Nhân vật: Z chưa có tên trong ds");
  EXPECT_EQ(record(List_ThueBot_VXMM::kSeconds), (Bytes{0, 0, 0, 2, 0, 0, 0, 12, 0, 0, 0, 30}));
  focus("B");
  Code::handleChat("rx");
  EXPECT_EQ(bubble(), "Xoá nhân vật: B khỏi ds");
  // The removal takes the name and the second at the same index, so A keeps its 30.
  EXPECT_EQ(bots(), (Texts{"A@30"}));

  // A restart reads the lists back; records that disagree give empty lists.
  code().vBotVXMMs.removeAllElements();
  code().vGiayDatVX.removeAllElements();
  List_ThueBot_VXMM::loadAccountAndSeconds(code());
  EXPECT_EQ(bots(), (Texts{"A@30"}));
  struct Bad {
    Bytes accounts, seconds;
  };
  // The four rows fail in different ways: 1 name against 2 seconds, a second cut off after two of
  // its four bytes, a count of over two billion, and a name said to be 5 bytes long with just 1
  // there.
  for (const Bad& b : {Bad{{0, 0, 0, 1, 0, 1, 'A'}, {0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 2}},
                       Bad{{0, 0, 0, 1, 0, 1, 'A'}, {0, 0, 0, 1, 0, 0}},
                       Bad{{0x7f, 0, 0, 0, 0, 1, 'A'}, {0, 0, 0, 1, 0, 0, 0, 1}},
                       Bad{{0, 0, 0, 1, 0, 5, 'A'}, {0, 0, 0, 1, 0, 0, 0, 1}}}) {
    RMS::saveRMS(List_ThueBot_VXMM::kAccounts, b.accounts);
    RMS::saveRMS(List_ThueBot_VXMM::kSeconds, b.seconds);
    code().vBotVXMMs.removeAllElements();
    code().vGiayDatVX.removeAllElements();
    // The load has to print something about a bad record; the captured text is checked for not
    // being empty, not for its wording.
    testing::internal::CaptureStdout();
    List_ThueBot_VXMM::loadAccountAndSeconds(code());
    EXPECT_NE(testing::internal::GetCapturedStdout(), "");
    // No half-read list is kept: the one good name in the first two rows is dropped as well.
    EXPECT_TRUE(bots().empty());
  }
}

TEST_F(BotListTest, TheShopStockWordsAndTheQuestion) {
  auto& stock = Auto_SellPro::st().stockTable;
  stock.clear();
  for (const char* code : {"a1", "a2"})
    stock.put(code, std::make_shared<Item_SellPro>(Item_SellPro{goodsTemplate(121), code, 100}));
  // An unknown code is still a handled word, but it shows no bubble and removes nothing.
  EXPECT_TRUE(Code::handleChat("xdg nope"));
  EXPECT_EQ(bubble(), "");
  EXPECT_TRUE(Code::handleChat("xdg a1"));
  EXPECT_EQ(bubble(), "Hủy bán: a1");
  EXPECT_FALSE(stock.containsKey("a1"));
  // Without a code the word asks first and opens a dialog instead of emptying the stock.
  EXPECT_TRUE(Code::handleChat("xdg"));
  auto& dlg = GameCanvas::st().currentDialog;
  ASSERT_TRUE(dlg);
  // Both actions close the dialog. This one keeps the stock, where a2 is the one item left, and
  // 877 below empties it.
  GameScr::gI().actionPerform(879, {});
  EXPECT_FALSE(GameCanvas::st().currentDialog);
  EXPECT_EQ(stock.size(), 1);  // "Đặt lại" keeps the stock
  Code::handleChat("xdg");
  GameScr::gI().actionPerform(877, {});
  EXPECT_FALSE(GameCanvas::st().currentDialog);
  EXPECT_EQ(stock.size(), 0);
  // Any value other than 0 will do; "call" has to set it back to 0.
  Auto_SellPro::gI().idleSince = 12'345;
  Code::handleChat("call");
  EXPECT_EQ(Auto_SellPro::gI().idleSince, 0);
  Auto_ThueBot_VXMM::st().botNames.addElement("x");
  Code::handleChat("reset");
  EXPECT_EQ(bubble(), "Reset dữ liệu auto đặt bot");
  EXPECT_EQ(Auto_ThueBot_VXMM::st().botNames.size(), 0);
}

// ------------------------------------------------------------------ the stores

TEST_F(PrivateChatTest, TheSavedPlayerKillRecord) {
  // A count larger than the names present still gives those that could be read, as the first row
  // shows with 3 against 2. An absurdly large count gives no names although one could be read, and
  // a record shorter than the count itself gives none either.
  struct Row {
    Bytes record;
    Texts names;
  };
  for (const Row& r : {Row{{0, 0, 0, 3, 0, 1, 'A', 0, 1, 'B'}, {"A", "B"}},
                       Row{{0, 0, 0, 2, 0, 1, 'A', 0, 1, 'B'}, {"A", "B"}},
                       Row{{0x7f, 0x7f, 0x7f, 0x7f, 0, 1, 'A'}, {}}, Row{{0, 0}, {}}}) {
    MyVector<std::string> list;
    // Captured to keep messages about the bad records out of the test's output; the text is not
    // checked.
    testing::internal::CaptureStderr();
    SavePk::read(r.record, list);
    testing::internal::GetCapturedStderr();
    Texts got;
    for (int i = 0; i < list.size(); ++i) got.push_back(list.elementAt(i));
    EXPECT_EQ(got, r.names);
  }
}

class OrderNoteTest : public PrivateChatTest {
 protected:
  // The note is written to a path relative to the working directory, so the test moves into a
  // directory of its own. The random seed and the object's address in its name keep parallel runs
  // apart.
  void SetUp() override {
    PrivateChatTest::SetUp();
    previous_ = std::filesystem::current_path();
    dir_ = std::filesystem::temp_directory_path() /
           ("note-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    // Order matters: waiting writes are finished while the directory still exists, then the old
    // working directory is restored, and the temporary one is removed after that.
    RecordWriter::flushAll();
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(dir_);
    PrivateChatTest::TearDown();
  }
  static std::string file(const std::string& name) {
    // Notes are written through a queue, so it is flushed before reading. A file that does not
    // exist reads as an empty string.
    RecordWriter::flushAll();
    std::ifstream in("rms/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::filesystem::path previous_, dir_;
};

TEST_F(OrderNoteTest, EachEventOneLineOfTheSlotsOwnFile) {
  // Day and month are padded to two digits.
  EXPECT_EQ(SaveFileNTGT::dateText(5, 3, 2026), "05-03-2026");
  EXPECT_EQ(SaveFileNTGT::dateText(25, 12, 2026), "25-12-2026");
  // Slot 1 uses the plain name; slot 2 has its number added.
  EXPECT_EQ(SaveFileNTGT::noteFile(1), std::filesystem::path("rms/SaveFileNTGT"));
  EXPECT_EQ(SaveFileNTGT::noteFile(2), std::filesystem::path("rms/SaveFileNTGT2"));
  SaveFileNTGT note;
  const std::string date = SaveFileNTGT::getCurrentDate();
  {
    // The unlock lasts for this block, so it covers the appends and has ended before the file is
    // read.
    SlotUnlock unlock;
    note.appendNote("Lang_An", "OK");
    note.appendNote("Lang_An", "second");
  }
  const std::string own = SaveFileNTGT::noteFile(slot.number()).filename().string();
  EXPECT_EQ(file(own), date + "_Lang_An:OK\n" + date + "_Lang_An:second\n");
  // Past the limit the note moves aside before the next line.
  const std::string big(SaveFileNTGT::kRollOverBytes, 'x');
  {
    SlotUnlock unlock;
    // The limit is looked at before a line is written. The note is still short here, so the big
    // line joins the first two; the next append finds it too long and starts a new file.
    note.appendNote("Lang_An", big);
    note.appendNote("Lang_An", "after");
  }
  EXPECT_EQ(file(own), date + "_Lang_An:after\n");
  // The old file holds three lines. Besides the date, a line has the 9 characters of "_Lang_An:"
  // and a line break, 30 in all; "OK" and "second" add 8, which makes the 38.
  EXPECT_EQ(file(own + ".old").size(), 3 * date.size() + 38 + big.size());
  // Another slot's note is a file of its own.
  EXPECT_EQ(file(own == "SaveFileNTGT" ? "SaveFileNTGT2" : "SaveFileNTGT"), "");
}

// ------------------------------------------------------------------ the form

class BotFormTest : public PrivateChatTest {
 protected:
  void SetUp() override {
    PrivateChatTest::SetUp();
    // The record and the form's state are both reset, so the form starts with default values and
    // its record counts as not yet read.
    RMS::deleteRMS(FormThueBotVXMM::kRecord);
    FormThueBotVXMM::st() = FormThueBotVXMMState{};
    code().xuMaxVX = code().xuMinVX = 0;
    GameCanvas::st().currentDialog.reset();
  }
  static Bytes saved() {
    return RMS::loadRMS(FormThueBotVXMM::kRecord, RMS::Kind::data).value_or(Bytes{});
  }
};

TEST_F(BotFormTest, SaveWritesTheRecordInItsOrder) {
  auto form = FormThueBotVXMM::show();
  EXPECT_EQ(GameCanvas::st().currentDialog, form);
  form->xuMaxField->text = "5000";
  form->xuMinField->text = "1000";
  // Blanks and the tab around the name are trimmed before it is used and stored.
  form->nameControlField->text = "  Ann \t";
  form->typeControlField->selectedIndex = 1;
  form->timeDataField->text = "15";
  form->saveSettings();
  // In order: 5,000 as 0x1388, 1,000 as 0x03E8, the name with a length of two bytes, one byte for
  // the wheel and 15 in four bytes. That makes 4 + 4 + 2 + 3 + 1 + 4 = 18 bytes. The casts are
  // needed because 0x88 and 0xE8 do not fit a signed byte.
  EXPECT_EQ(saved(), (Bytes{0, 0, 0x13, static_cast<int8_t>(0x88), 0, 0, 3,
                            static_cast<int8_t>(0xE8), 0, 3, 'A', 'n', 'n', 1, 0, 0, 0, 0x0F}));
  EXPECT_EQ(code().nameControl, "Ann");
  EXPECT_EQ(FormThueBotVXMM::st().timeDat, 15);
  EXPECT_EQ(bubble(), "Lưu cài đặt thành công");
  // A successful save puts the success message in place of the form.
  EXPECT_NE(GameCanvas::st().currentDialog, form);
  // The same object at the next "cd".
  EXPECT_TRUE(Code::handleChat("cd"));
  EXPECT_EQ(GameCanvas::st().currentDialog, form);
}

TEST_F(BotFormTest, AFailedSaveChangesNothingAndTheFormKeepsTheTexts) {
  auto form = FormThueBotVXMM::show();
  form->xuMaxField->text = "7000";
  // This is above the 32-bit range, so the number cannot be read. The maximum above it is valid
  // but must not be taken over on its own, which is why the fields are read before anything is
  // applied.
  form->xuMinField->text = "99999999999";
  form->saveSettings();
  EXPECT_EQ(code().xuMaxVX, 0);
  EXPECT_TRUE(saved().empty());
  Code::handleChat("cd");
  EXPECT_EQ(GameCanvas::st().currentDialog, form);
  // What was typed survives, so the user can correct the one wrong field.
  EXPECT_EQ(form->xuMaxField->text, "7000");
  // A name too long for the record.
  form->xuMinField->text = "1";
  // The name's length is stored in two bytes, at most 65,535, so 70,000 letters cannot be written.
  // This time the numbers are valid, and still neither they nor the record may change.
  form->nameControlField->text = std::string(70'000, 'a');
  form->saveSettings();
  EXPECT_EQ(code().xuMaxVX, 0);
  EXPECT_TRUE(saved().empty());
  // Closing leaves the settings.
  form->nameControlField->text = "x";
  // The fields hold 7000 and "x" at this point; closing must not carry them into the settings.
  form->perform(BaseForm::kClose, {});
  EXPECT_EQ(code().xuMaxVX, 0);
  EXPECT_EQ(code().nameControl, "");
}

TEST(BotFormRecord, AShortRecordKeepsWhatWasReadBeforeItsEnd) {
  // The fields start at bytes 0, 4, 8, 13 and 14 of 18. The wheel value 200 does not fit a signed
  // byte, so it also checks that the byte is read back without a sign.
  const Bytes whole = FormThueBotVXMM::recordBytes(5000, 1000, "Ann", 200, 15);
  struct Row {
    size_t cut;
    bool whole;
    int32_t xuMin;
    const char* name;
    int type;
  };
  // The cuts fall on different fields: 13 bytes end right after the name, 10 after the name's
  // length, and 6 in the middle of the second number. A field that is not complete keeps its
  // starting value.
  for (const Row& r : {Row{whole.size(), true, 1000, "Ann", 200}, Row{13, false, 1000, "Ann", 9},
                       Row{10, false, 1000, "old", 9}, Row{6, false, -1, "old", 9}}) {
    // These starting values differ from those in the record, so a field that was not read can be
    // told apart.
    FormThueBotVXMM::Settings s{-1, -1, "old", 9, -1};
    testing::internal::CaptureStderr();
    EXPECT_EQ(FormThueBotVXMM::readRecord(Bytes(whole.begin(), whole.begin() + r.cut), s), r.whole);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(s.xuMin, r.xuMin) << r.cut;
    EXPECT_EQ(s.nameControl, r.name) << r.cut;
    EXPECT_EQ(s.typeControl, r.type) << r.cut;
  }
}

TEST_F(BotFormTest, TheRecordIsReadAtTheFirstUseOnly) {
  // Written straight to the store, so the settings in memory know nothing of it yet.
  RMS::saveRMS(FormThueBotVXMM::kRecord, FormThueBotVXMM::recordBytes(10, 2, "Ann", 2, 9));
  // Until the first use the controller is not known.
  auto wait = std::make_shared<Auto_Cho_LenhVXMM>();
  code().thueBotVxmm = std::make_shared<Auto_ThueBot_VXMM>();
  makeCurrent(wait);
  receive("Ann", "vxmm");
  // The controller's name is still empty in memory, so Ann's line is not accepted.
  EXPECT_EQ(code().auto_, wait);
  // The worker's first use loads without building the form.
  FormThueBotVXMM::setUp();
  // Loading must work without the form, which is created when it is first shown.
  EXPECT_FALSE(FormThueBotVXMM::st().instance);
  EXPECT_EQ(code().nameControl, "Ann");
  EXPECT_EQ(FormThueBotVXMM::st().typeControl, 2);
  receive("Ann", "vxmm");
  EXPECT_EQ(code().auto_, code().thueBotVxmm);
  // Not read again: the form shows what memory holds; the wheel byte 2 opens on "VIP".
  RMS::saveRMS(FormThueBotVXMM::kRecord, FormThueBotVXMM::recordBytes(1, 1, "Bo", 0, 1));
  auto form = FormThueBotVXMM::show();
  EXPECT_EQ(form->nameControlField->text, "Ann");
  // The stored 2 is outside the wheel's choices here and opens on index 1.
  EXPECT_EQ(form->typeControlField->selectedIndex, 1);
  form->saveSettings();
  // The wheel's byte follows two numbers of 4 bytes, the length of 2 and the 3 letters of "Ann",
  // at offset 13. Saving writes the index shown, so the 2 from the old record becomes 1.
  EXPECT_EQ(saved()[2 * 4 + 2 + 3], 1);
}

}  // namespace
}  // namespace qel::test
