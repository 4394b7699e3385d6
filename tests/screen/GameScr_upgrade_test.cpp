// The upgrade, breakthrough, socketing and conversion windows: the placements with their
// refusals and hand-backs, the Start checks of coins, gold bars and wasted stones or gems, the
// bound-item question and the requests, also with game data that is missing or unusable.
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "render/mFont.h"
#include "screen/CraftingTestSupport.h"
#include "ui/Command.h"
#include "ui/InfoMe.h"
#include "ui/MsgDlg.h"
#include "ui/mResources.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"

namespace qel {
namespace {

using test::itemOf;
using test::kBag;
using test::kDestiny;
using test::Key;
using test::keyOf;
using test::kGem;
using test::Kind;
using test::kInsurance;
using test::kStone;
using test::kWeapon;
using test::request;
using test::Sents;
using test::stone;
using S = GameScrState;
using ItemPtr = std::shared_ptr<Item>;

Kind insurance() {
  return {kInsurance, 1, 242, 0, "Bảo hiểm"};
}
Kind destinyGem() {
  return {20, 1, 1487, 0, "Tinh quang ngọc"};
}
Kind destiny(int upgrade, const std::string& colour = "Xanh") {
  return {kDestiny, 1, 1400, upgrade, "Mệnh cách " + colour};
}

enum class Window { upgrade, breakthrough, socketing, conversion };

class UpgradeWindowsTest : public test::CraftingTest {
 protected:
  // The select key of the window on bag slot `slot`.
  static Sents select(Window w, int slot) {
    auto& s = scr();
    s.isPaintUpGrade = w == Window::upgrade;
    s.isPaintDotPha = w == Window::breakthrough;
    s.isPaintSocket = w == Window::socketing;
    s.isPaintConvert = w == Window::conversion;
    s.indexSelect = slot;
    const int id = w == Window::upgrade        ? 334
                   : w == Window::breakthrough ? 11102
                   : w == Window::socketing    ? 337
                                               : 14012;
    return act(id);
  }
};

const std::string kDestinyOnly = "Chỉ có thể chọn mệnh cách và tinh quang ngọc";

// Where the focused item goes in each window, or the message that refuses it.
TEST_F(UpgradeWindowsTest, Placements) {
  const auto& t = mResources::t();
  using Slot = std::function<ItemPtr(S&)>;
  const Slot main = [](S& s) { return s.itemUpGrade; };
  const Slot gemSlot = [](S& s) { return s.itemSplit; };
  const auto material = [](size_t k) { return Slot([k](S& s) { return s.arrItemUpGrade[k]; }); };
  const auto convert = [](size_t k) { return Slot([k](S& s) { return s.arrItemConvert[k]; }); };
  const auto fullMaterials = [](S& s) {
    for (int k = 0; k < 18; ++k) s.arrItemUpGrade[static_cast<size_t>(k)] = itemOf(stone(), k + 10);
  };
  struct Case {
    const char* what;
    Window window;
    Kind kind;
    std::function<void(S&)> before;
    std::string refusal;  // empty: accepted
    Slot landed;
  };
  const auto none = [](S&) {};
  const Case cases[] = {
      {"template level 9", Window::upgrade, {kWeapon, 9}, none, t.notUpgradableNotice, nullptr},
      {"level 10 clothes", Window::upgrade, {0, 10}, none, "", main},
      {"level 10 adornment", Window::upgrade, {9, 10}, none, "", main},
      {"other equipment", Window::upgrade, {10, 60}, none, t.notUpgradableNotice, nullptr},
      {"a negative kind is no equipment",
       Window::upgrade,
       {-1, 60},
       none,
       t.onlyUpgradeItemsNotice,
       nullptr},
      {"at its highest level",
       Window::upgrade,
       {kWeapon, 10, 100, 4},
       none,
       t.upgradeMaxedNotice,
       nullptr},
      {"below its highest level", Window::upgrade, {kWeapon, 20, 100, 7}, none, "", main},
      {"stone in the first empty slot", Window::upgrade, stone(),
       [](S& s) { s.arrItemUpGrade[0] = itemOf(stone(), 20); }, "", material(1)},
      {"19th stone", Window::upgrade, stone(), fullMaterials, t.amountFullNotice, nullptr},
      {"insurance as a stone", Window::upgrade, insurance(), none, "", material(0)},
      {"second insurance", Window::upgrade, insurance(),
       [](S& s) {
         s.arrItemUpGrade[0] = itemOf(stone(), 20);
         s.arrItemUpGrade[3] = itemOf(insurance(), 21);
       },
       "", material(3)},
      {"stone beside an insurance", Window::upgrade, stone(),
       [](S& s) { s.arrItemUpGrade[0] = itemOf(insurance(), 21); }, "", material(1)},
      {"gem in the upgrade window",
       Window::upgrade,
       {kGem, 1},
       none,
       t.onlyUpgradeItemsNotice,
       nullptr},
      {"destiny item below its maximum", Window::breakthrough, destiny(3), none, "", main},
      {"destiny item at its maximum", Window::breakthrough, destiny(4), none, t.upgradeMaxedNotice,
       nullptr},
      {"destiny item of no colour", Window::breakthrough, destiny(0, "Trắng"), none,
       t.upgradeMaxedNotice, nullptr},
      {"destiny gem", Window::breakthrough, destinyGem(), none, "", material(0)},
      {"stone in the breakthrough window", Window::breakthrough, stone(), none, kDestinyOnly,
       nullptr},
      {"equipment in the breakthrough window",
       Window::breakthrough,
       {kWeapon, 10},
       none,
       kDestinyOnly,
       nullptr},
      {"gem", Window::socketing, {kGem, 1}, none, "", gemSlot},
      {"any equipment level", Window::socketing, {12, 1, 100, 20}, none, "", main},
      {"stone for the socketing", Window::socketing, stone(), none, "", material(0)},
      {"other kind for the socketing",
       Window::socketing,
       {20, 1},
       none,
       t.onlyUpgradeItemsNotice,
       nullptr},
      {"upgrade 0 is the target", Window::conversion, {kWeapon, 10, 100, 0}, none, "", convert(1)},
      {"upgrade 1 is the source", Window::conversion, {kWeapon, 10, 100, 1}, none, "", convert(0)},
      {"conversion item 1341", Window::conversion, {20, 1, 1341}, none, "", convert(2)},
      {"conversion item 269", Window::conversion, {20, 1, 269}, none, "", convert(2)},
      {"template 272", Window::conversion, {20, 1, 272}, none, t.onlyConvertItemsNotice, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset();
    c.before(scr());
    const ItemPtr item = put(8, c.kind);
    screen().left = screen().cmdCloseAll;
    EXPECT_TRUE(select(c.window, 8).empty());
    if (!c.refusal.empty()) {
      EXPECT_TRUE(shows(c.refusal)) << shownText();
      EXPECT_EQ(centre(), (Key{t.closeCaption, 2}));
      EXPECT_EQ(me().arrItemBag[8], item);
      // "Đóng" closes it and recomputes the keys.
      GameCanvas::st().currentDialog->center->performAction();
      EXPECT_EQ(GameCanvas::st().currentDialog, nullptr);
      EXPECT_NE(screen().left, screen().cmdCloseAll);
      continue;
    }
    EXPECT_EQ(GameCanvas::st().currentDialog, nullptr);
    EXPECT_EQ(c.landed(scr()), item);
    EXPECT_EQ(me().arrItemBag[8], nullptr);
    EXPECT_EQ(item->indexUI, 8);
    // The insurance exchange alone leaves the keys as they were.
    const bool exchange = std::string(c.what) == "second insurance";
    EXPECT_EQ(screen().left == screen().cmdCloseAll, exchange);
    if (exchange) {
      EXPECT_EQ(me().arrItemBag[21]->template_->type, kInsurance);
      EXPECT_EQ(scr().arrItemUpGrade[0]->indexUI, 20);
    }
  }
}

// A second item for a filled slot sends the first back to its own bag slot, not the focused one.
TEST_F(UpgradeWindowsTest, ASecondItemHandsTheFirstBack) {
  struct Case {
    const char* what;
    Window window;
    Kind first, second;
    std::function<ItemPtr&(S&)> slot;
  };
  const Case cases[] = {
      {"upgrade main",
       Window::upgrade,
       {kWeapon, 10},
       {0, 30},
       [](S& s) -> ItemPtr& { return s.itemUpGrade; }},
      {"breakthrough main", Window::breakthrough, destiny(0), destiny(1, "Vàng"),
       [](S& s) -> ItemPtr& { return s.itemUpGrade; }},
      {"socketing gem",
       Window::socketing,
       {kGem, 1, 50},
       {kGem, 1, 51},
       [](S& s) -> ItemPtr& { return s.itemSplit; }},
      {"conversion item",
       Window::conversion,
       {20, 1, 270},
       {20, 1, 271},
       [](S& s) -> ItemPtr& { return s.arrItemConvert[2]; }},
      {"conversion target",
       Window::conversion,
       {kWeapon, 10},
       {5, 10},
       [](S& s) -> ItemPtr& { return s.arrItemConvert[1]; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset();
    const ItemPtr first = put(5, c.first), second = put(12, c.second);
    select(c.window, 5);
    ASSERT_EQ(c.slot(scr()), first);
    select(c.window, 12);
    EXPECT_EQ(c.slot(scr()), second);
    EXPECT_EQ(me().arrItemBag[5], first);
    EXPECT_EQ(first->indexUI, 5);
    EXPECT_EQ(me().arrItemBag[12], nullptr);
    EXPECT_EQ(GameCanvas::st().currentDialog, nullptr);
  }
}

// The upgrade's Start: the game data at level 2 prices a weapon at 1000 coins and 5 gold bars
// and asks a stone value of 100 for 100 %; stone template 1 is worth 250, template 2 251.
class UpgradeStartTest : public UpgradeWindowsTest {
 protected:
  void SetUp() override {
    UpgradeWindowsTest::SetUp();
    prime();
  }
  static void prime() {
    auto& s = scr();
    s.crystals = {0, 250, 251, 1};
    s.upWeapon = {10, 10, 100, 100};
    s.coinUpWeapons = {1, 1, 1000, 1000};
    s.goldUps = {1, 1, 5, 5};
    s.maxPercents = {100, 100, 100, 100};
    me().xu = 600;
    me().yen = 400;
    me().luong = 5;
  }
  static void window(const Kind& main, bool bound, std::vector<int> stones, bool second = false) {
    auto& s = scr();
    s.isPaintUpGrade = true;
    s.isGoldUpgrade = second;
    s.itemUpGrade = itemOf(main, 7);
    s.itemUpGrade->isLock = bound;
    for (size_t k = 0; k < stones.size(); ++k)
      s.arrItemUpGrade[k] = itemOf(stone(stones[k]), static_cast<int>(k) + 10);
  }
};

TEST_F(UpgradeStartTest, Checks) {
  const auto& t = mResources::t();
  enum class Then { lockQuestion, send, wasteQuestion, coinsNotice, goldNotice };
  const Kind weapon{kWeapon, 10, 100, 2};
  struct Case {
    const char* what;
    Kind main;
    bool bound;
    std::vector<int> stones;
    std::function<void(S&, Char&)> change;
    bool second;
    Then then;
  };
  const auto none = [](S&, Char&) {};
  const Case cases[] = {
      {"250 percent, cost equal to coins and yen",
       weapon,
       false,
       {1},
       none,
       false,
       Then::lockQuestion},
      {"250 percent, bound", weapon, true, {1}, none, false, Then::send},
      {"251 percent", weapon, true, {2}, none, false, Then::wasteQuestion},
      {"one coin short",
       weapon,
       false,
       {1},
       [](S&, Char& m) { m.yen = 399; },
       false,
       Then::coinsNotice},
      {"gold bars equal", weapon, false, {1}, none, true, Then::lockQuestion},
      {"one gold bar short",
       weapon,
       false,
       {1},
       [](S&, Char& m) { m.luong = 4; },
       true,
       Then::goldNotice},
      {"coins and gold short",
       weapon,
       false,
       {1},
       [](S&, Char& m) { m.luong = 0, m.xu = 0; },
       true,
       Then::coinsNotice},
      {"gold unread in the first mode",
       weapon,
       false,
       {1},
       [](S&, Char& m) { m.luong = 0; },
       false,
       Then::lockQuestion},
      {"other kind: no coin check, percentage 0",
       {12, 10, 100, 2},
       false,
       {2, 2, 2},
       [](S&, Char& m) { m.xu = m.yen = 0; },
       false,
       Then::lockQuestion},
      {"no game data",
       weapon,
       false,
       {2, 2},
       [](S& s, Char& m) {
         s.crystals.clear(), s.upWeapon.clear(), s.coinUpWeapons.clear(), s.goldUps.clear();
         m.xu = m.yen = m.luong = 0;
       },
       true,
       Then::lockQuestion},
      {"a need of 0",
       weapon,
       false,
       {2, 2},
       [](S& s, Char&) { s.upWeapon[2] = 0; },
       false,
       Then::lockQuestion},
      {"a negative need",
       weapon,
       false,
       {2, 2},
       [](S& s, Char&) { s.upWeapon[2] = -5; },
       false,
       Then::lockQuestion},
      {"level beyond the tables",
       {kWeapon, 10, 100, 9},
       false,
       {2, 2},
       [](S&, Char& m) { m.xu = m.yen = 0; },
       false,
       Then::lockQuestion},
      {"18 large stones stay 64-bit", weapon, true, std::vector<int>(18, 3),
       [](S& s, Char&) {
         s.crystals[3] = std::numeric_limits<int>::max();
         s.upWeapon[2] = 1;
       },
       false, Then::wasteQuestion},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset();
    prime();
    window(c.main, c.bound, c.stones, c.second);
    c.change(scr(), me());
    const Sents sent = act(110981);
    const auto& dlg = GameCanvas::st().currentDialog;
    switch (c.then) {
      case Then::lockQuestion:
        EXPECT_TRUE(sent.empty());
        EXPECT_TRUE(shows(t.upgradeLocksQuestion)) << shownText();
        EXPECT_EQ(leftKey(), (Key{t.YES, 11063}));
        EXPECT_EQ(rightKey(), (Key{t.NO, 1}));
        break;
      case Then::send:
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].command, 21);
        EXPECT_TRUE(shows(t.PLEASEWAIT)) << shownText();
        break;
      case Then::wasteQuestion:
        EXPECT_TRUE(sent.empty());
        EXPECT_TRUE(shows(t.stonesWastedQuestion)) << shownText();
        EXPECT_EQ(leftKey().second, 88815);
        EXPECT_EQ(rightKey().second, 8882);
        break;
      case Then::coinsNotice:
      case Then::goldNotice:
        EXPECT_TRUE(sent.empty());
        EXPECT_EQ(dlg, nullptr);
        EXPECT_EQ(notices(), (std::vector<std::string>{c.then == Then::coinsNotice
                                                           ? t.upgradeCoinsShortNotice
                                                           : t.upgradeGoldShortNotice}));
        break;
    }
    if (c.then != Then::coinsNotice && c.then != Then::goldNotice) {
      EXPECT_TRUE(notices().empty());
    }
  }
}

// The questions in turn up to the request: slots 0 and 5 filled, the main item from bag slot 7.
TEST_F(UpgradeStartTest, QuestionsThenTheRequest) {
  const auto& t = mResources::t();
  for (const bool second : {false, true}) {
    SCOPED_TRACE(second ? "second mode" : "first mode");
    reset();
    prime();
    window({kWeapon, 10, 100, 2}, false, {});
    scr().isGoldUpgrade = second;
    scr().arrItemUpGrade[0] = itemOf(stone(2), 3);
    scr().arrItemUpGrade[5] = itemOf(insurance(), 11);
    EXPECT_TRUE(act(110981).empty());
    ASSERT_TRUE(shows(t.stonesWastedQuestion));
    // "Có" on the waste question still asks about the lock.
    EXPECT_TRUE(answerYes().empty());
    ASSERT_TRUE(shows(t.upgradeLocksQuestion));
    EXPECT_EQ(answerYes(), (Sents{request(21, {second ? 1 : 0, 7, 3, 11})}));
    EXPECT_TRUE(shows(t.PLEASEWAIT));
    // The slots are left for the server's answer.
    EXPECT_NE(scr().itemUpGrade, nullptr);
    EXPECT_NE(scr().arrItemUpGrade[5], nullptr);
  }
}

// The destiny-item upgrade's Start: coins 1000 at every level.
TEST_F(UpgradeStartTest, DestinyChecks) {
  const std::string wasted =
      "Nhiều Tinh quang ngọc quá sẽ bị lãng phí. Bạn có chắc chắn muốn nâng cấp?";
  enum class Then { send, question, notice };
  struct Case {
    const char* what;
    int level;
    std::vector<int> stacks;
    std::function<void(S&, Char&)> change;
    Then then;
  };
  const auto none = [](S&, Char&) {};
  const Case cases[] = {
      {"level 0, 10 gems", 0, {10}, none, Then::send},
      {"level 0, 11 gems", 0, {10, 1}, none, Then::question},
      {"level 3, 40 gems", 3, {20, 20}, none, Then::send},
      {"level 3, 41 gems", 3, {20, 20, 1}, none, Then::question},
      {"a stack of 25 counts 25", 2, {25, 5}, none, Then::send},
      {"a stack of 25 and 6 more", 2, {25, 6}, none, Then::question},
      {"cost equal to coins and yen", 0, {1}, none, Then::send},
      {"one coin short", 0, {1}, [](S&, Char& m) { m.xu = 599; }, Then::notice},
      {"no coin table", 0, {50}, [](S& s, Char&) { s.coinUpWeapons.clear(); }, Then::question},
      {"level beyond the coin table", 9, {1}, [](S&, Char& m) { m.xu = m.yen = 0; }, Then::send},
      {"level -1", -1, {50}, none, Then::send},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset();
    prime();
    auto& s = scr();
    s.coinUpWeapons = {1000, 1000, 1000, 1000};
    s.isPaintDotPha = true;
    s.itemUpGrade = itemOf(destiny(c.level, "Cam"), 7);
    for (size_t k = 0; k < c.stacks.size(); ++k) {
      s.arrItemUpGrade[k] = itemOf(destinyGem(), static_cast<int>(k) + 10);
      s.arrItemUpGrade[k]->quantity = c.stacks[k];
    }
    c.change(s, me());
    const Sents sent = act(110982);
    switch (c.then) {
      case Then::send:
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].command, -94);
        EXPECT_TRUE(shows(mResources::t().PLEASEWAIT));
        break;
      case Then::question:
        EXPECT_TRUE(sent.empty());
        EXPECT_TRUE(shows(wasted)) << shownText();
        EXPECT_EQ(leftKey().second, 88915);
        EXPECT_EQ(rightKey().second, 8882);
        // "Có" sends at once: no lock question here.
        EXPECT_EQ(answerYes().size(), 1u);
        break;
      case Then::notice:
        EXPECT_TRUE(sent.empty());
        EXPECT_EQ(GameCanvas::st().currentDialog, nullptr);
        EXPECT_EQ(notices(), (std::vector<std::string>{mResources::t().upgradeCoinsShortNotice}));
        break;
    }
  }
}

// Placed by keys in the window, the destiny request and the conversion name the bag slots.
TEST_F(UpgradeWindowsTest, RequestsNameTheBagSlots) {
  put(7, destiny(0));
  put(2, destinyGem());
  put(9, destinyGem());
  for (const int slot : {2, 7, 9}) select(Window::breakthrough, slot);
  EXPECT_EQ(act(110982), (Sents{request(-94, {7, 2, 9})}));

  reset();
  put(4, {kWeapon, 10, 100, 3});
  put(6, {kWeapon, 10, 101, 0});
  put(1, {20, 1, 1341});
  for (const int slot : {1, 6, 4}) select(Window::conversion, slot);
  EXPECT_EQ(act(140131), Sents{});
  ASSERT_TRUE(shows(mResources::t().convertQuestion));
  EXPECT_EQ(answerYes(), (Sents{request(-28, {-88, 4, 6, 1})}));
  EXPECT_EQ(GameCanvas::st().currentDialog, nullptr);
}

}  // namespace
}  // namespace qel
