// The work-slot crafting windows: the stone split's placement and preview, refining, the grid
// and work-slot Starts of the split, refine, transfer and gem windows, gem levelling and the
// socketing window's Start with its questions, also with game data that is missing or unusable.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "screen/CraftingTestSupport.h"
#include "ui/mResources.h"
#include "world/ItemOption.h"
#include "world/ItemOptionTemplate.h"
#include "world/ItemTemplates.h"

namespace qel {
namespace {

using test::itemOf;
using test::Key;
using test::kGem;
using test::Kind;
using test::kWeapon;
using test::request;
using test::Sent;
using test::Sents;
using test::stone;
using S = GameScrState;
using ItemPtr = std::shared_ptr<Item>;

// Gems share template id 50 and differ by upgrade alone, so the level limits tested below depend
// on this one argument.
Kind gem(int upgrade) {
  return {kGem, 1, 50, upgrade, "Ngọc"};
}
Kind weapon(int upgrade) {
  return {kWeapon, 10, 100, upgrade, "Kiếm"};
}
// The id picks the item: 454 to 457 serve as crystals in the grids below, while another type 20
// id, 201, is refused by the refine window.
Kind essence(int id) {
  return {20, 1, id, 0, "Tử tinh thạch"};
}

// Reads the grid as template ids in slot order. Empty slots are skipped, so the result shows which
// stones were laid and in what order, but not gaps between them. An item without a template counts
// as -1 instead of being dropped.
std::vector<int> previewIds() {
  std::vector<int> out;
  for (const auto& it : GameScr::st().arrItemSplit)
    if (it) out.push_back(it->template_ ? it->template_->id : -1);
  return out;
}

class GemsTest : public test::CraftingTest {
 protected:
  void SetUp() override {
    CraftingTest::SetUp();
    // Ids 0 to 3 match the indexes of the stone value tables used below, so a stone worth
    // crystals[3] appears in a preview as id 3.
    for (int id = 0; id < 4; ++id)
      ItemTemplates::add(std::make_shared<ItemTemplate>(id, 26, 2, "Đá", "", 1, 0, 0, false));
  }
  // The socketing window: an unbound weapon from bag slot 7, a level-0 gem from slot 5 that
  // costs 1000 and needs a stone value of 100; stone 1 is worth 250, stone 2 251; 1000 coins.
  static S& socketing() {
    auto& s = scr();
    s.isPaintSocket = true;
    s.crystals = {0, 250, 251};
    s.upWeapon = {100};
    s.coinUpWeapons = {1000};
    me().xu = 1000;
    me().yen = 0;
    // The indexes 7 and 5 come back in the Start request, which lists the main item, the gem and
    // then the stones: {0, 7, 5, 11}.
    s.itemUpGrade = itemOf(weapon(0), 7);
    s.itemSplit = itemOf(gem(0), 5);
    return s;
  }
  // Puts the item into the bag slot, selects that slot and performs the action, returning what was
  // sent. The action works on the selection, so indexSelect has to be set before act(); it also
  // stays set for later act() calls.
  static Sents choose(int action, int slot, const Kind& k) {
    put(slot, k);
    scr().indexSelect = slot;
    return act(action);
  }
};

// The stone split: half the upgrade value in stones, the largest first.
TEST_F(GemsTest, SplitPlacementAndPreview) {
  const auto& t = mResources::t();
  struct Case {
    const char* what;
    Kind kind;
    std::vector<int> crystals;
    std::string refusal;  // empty: placed
    std::vector<int> preview;
  };
  const std::vector<int> values = {0, 1, 5, 10};
  // With needs {30, 50, 70}, a +1 weapon gives 30 / 2 = 15, paid as 10 + 5, and a +2 weapon (30 +
  // 50) / 2 = 40, paid as four tens. With one stone worth 7, 15 gives two stones and the remaining
  // 1 is dropped. With stones worth 1, 40 would need 40 slots where the grid has 24, so the item
  // is refused.
  const Case cases[] = {
      {"a +1 weapon: half of the first need", weapon(1), values, "", {3, 2}},
      {"a +2 weapon", weapon(2), values, "", {3, 3, 3, 3}},
      {"other equipment gives no stones", {12, 10, 100, 3}, values, "", {}},
      {"not upgraded", weapon(0), values, t.onlyUpgradedSplitNotice, {}},
      {"not equipment", {20, 10, 100, 3}, values, t.onlyUpgradedSplitNotice, {}},
      {"a stone of value 0 is never chosen", weapon(1), {0, 0, 7}, "", {2, 2}},
      {"a level past the need table", weapon(4), values, t.notRefinableNotice, {}},
      {"a preview past 24 stones", weapon(2), {0, 1}, t.notRefinableNotice, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset();
    auto& s = scr();
    s.isPaintSplit = true;
    s.upWeapon = {30, 50, 70};
    s.crystals = c.crystals;
    choose(11106, 6, c.kind);
    // The checks after this branch read through s.itemSplit, so they are meant for placed items
    // only.
    if (!c.refusal.empty()) {
      EXPECT_TRUE(shows(c.refusal)) << shownText();
      EXPECT_EQ(centre(), (Key{t.closeCaption, 2}));
      continue;
    }
    EXPECT_EQ(GameCanvas::st().currentDialog, nullptr);
    EXPECT_EQ(s.itemSplit->indexUI, 6);
    EXPECT_EQ(previewIds(), c.preview);
    for (const auto& it : s.arrItemSplit)
      if (it) {
        // Previewed stones are made up by the window and not taken from the bag, so their display
        // type, lack of expiry and unbound state are checked as well.
        EXPECT_TRUE(it->typeUI == 3 && it->expires == -1 && !it->isLock);
      }
  }
  // A second item hands the first back and rebuilds the preview from its own value.
  reset();
  scr().isPaintSplit = true;
  scr().upWeapon = {30, 50, 70};
  scr().crystals = values;
  // The pointer is kept to prove that the very same item returns to slot 6, not a copy of it.
  const auto first = put(6, weapon(2));
  scr().indexSelect = 6;
  act(11106);
  choose(11106, 9, weapon(1));
  EXPECT_EQ(me().arrItemBag[6], first);
  EXPECT_EQ(scr().itemSplit->indexUI, 9);
  // The +2 weapon had laid four stones. Exactly two are left, so the old preview was cleared and
  // not just overwritten from the front.
  EXPECT_EQ(previewIds(), (std::vector<int>{3, 2}));
}

TEST_F(GemsTest, RefinePlacement) {
  const auto& t = mResources::t();
  // Option 85 carries the refine level. The weapon's own upgrade stays 0, so the option alone
  // decides between the refusal at 9 and the acceptance at 8.
  auto refined = [](int level) {
    auto item = itemOf(weapon(0), 4);
    item->options = std::make_shared<ItemOptions>();
    item->options->addElement(std::make_shared<ItemOption>(
        std::make_shared<ItemOptionTemplate>(85, "Tinh luyện", 0), level));
    return item;
  };
  scr().isPaintTinhLuyen = true;
  scr().arrItemSplit.clear();  // made by the first essence
  // The essences come from bag slots 5, 7 and 6. The grid keeps that order of choosing and does
  // not sort by bag index.
  for (const int id : {455, 457, 456}) choose(11106, id - 450, essence(id));
  ASSERT_EQ(scr().arrItemSplit.size(), 24u);
  EXPECT_EQ(scr().arrItemSplit[0]->indexUI, 5);
  EXPECT_EQ(scr().arrItemSplit[1]->indexUI, 7);
  EXPECT_EQ(scr().arrItemSplit[2]->indexUI, 6);

  // Assigned directly because choose() builds its item from a Kind, which has no options.
  // indexSelect stays 4 for the second attempt with level 8.
  me().arrItemBag[4] = refined(9);
  scr().indexSelect = 4;
  EXPECT_TRUE(act(11106).empty());
  EXPECT_TRUE(shows(t.refineMaxedNotice)) << shownText();
  EXPECT_EQ(scr().itemSplit, nullptr);
  me().arrItemBag[4] = refined(8);
  EXPECT_EQ(act(11106).size(), 1u);  // the work item's details
  EXPECT_EQ(scr().itemSplit->indexUI, 4);
  // A mount part is taken; other kinds are refused.
  EXPECT_EQ(choose(11106, 10, {30, 1, 200}).size(), 1u);
  // The mount part took over the work slot, so the weapon must be back in bag slot 4.
  EXPECT_EQ(me().arrItemBag[4]->indexUI, 4);
  // The old dialog is removed so that the next shows() can only pass on a newly opened one.
  GameCanvas::st().currentDialog = nullptr;
  // This has the same type as the essences but another id, so type 20 alone does not get an item
  // in. A refused item stays in its bag slot.
  choose(11106, 11, {20, 1, 201});
  EXPECT_TRUE(shows(t.notRefinableNotice));
  EXPECT_NE(me().arrItemBag[11], nullptr);
  // An empty bag slot is a failure with the same message.
  GameCanvas::st().currentDialog = nullptr;
  scr().indexSelect = 12;
  act(11106);
  EXPECT_TRUE(shows(t.notRefinableNotice));
}

TEST_F(GemsTest, GridAndWorkSlotStarts) {
  const auto& t = mResources::t();
  struct Case {
    const char* what;
    int action;
    std::function<void(S&)> open;
    Sents sent;
    std::string shown;  // the dialog after it, "" none
  };
  const auto work = [](S& s, const Kind& k) { s.itemSplit = itemOf(k, 8); };
  // Writes into existing slots and never grows the grid, which must therefore already hold as many
  // slots as there are ids, 19 in the largest case. The crystals get bag indexes 10, 11, 12 and so
  // on, which the expected requests repeat.
  const auto grid = [](S& s, std::vector<int> ids) {
    for (size_t k = 0; k < ids.size(); ++k)
      s.arrItemSplit[k] = itemOf(essence(ids[k]), 10 + static_cast<int>(k));
  };
  // Action 11105 is the grid's Start and 111031 the work slot's. Request 124 begins with the
  // operation, 1 for levelling, 2 for polishing and 3 for extraction, followed by bag indexes;
  // request 111 has indexes only. Refining answers to both actions, whereas the split ignores the
  // work slot's Start without a dialog.
  const Case cases[] = {
      {"item making", 11105, [](S& s) { s.isPaintKhamNgoc = true; }, {}, ""},
      {"gem levelling without a gem", 11105, [](S& s) { s.isPaintLuyenNgoc = true; }, {}, ""},
      {"polishing without a gem", 111031, [](S& s) { s.isPaintGemRoast = true; }, {}, ""},
      {"gem levelling",
       11105,
       [&](S& s) {
         s.isPaintLuyenNgoc = true, work(s, gem(3)), grid(s, {50, 50});
       },
       {request(124, {1, 8, 10, 11})},
       t.PLEASEWAIT},
      {"refine",
       11105,
       [&](S& s) {
         s.isPaintTinhLuyen = true, work(s, weapon(0)), grid(s, {455, 454, 457});
       },
       {request(111, {8, 10, 12})},
       t.PLEASEWAIT},
      {"transfer with 19 crystals",
       11105,
       [&](S& s) {
         s.isPaintDichChuyen = true, work(s, weapon(12)), grid(s, std::vector<int>(19, 454));
       },
       {},
       t.transferCrystalsShortNotice},
      {"split of an unupgraded item",
       11105,
       [&](S& s) { s.isPaintSplit = true, work(s, weapon(0)); },
       {},
       t.splitUnupgradedNotice},
      {"polishing",
       111031,
       [&](S& s) { s.isPaintGemRoast = true, work(s, gem(1)); },
       {request(124, {2, 8})},
       t.PLEASEWAIT},
      {"extraction",
       111031,
       [&](S& s) { s.isPaintGemExtract = true, work(s, weapon(0)); },
       {request(124, {3, 8})},
       t.PLEASEWAIT},
      {"work-slot Start of the split",
       111031,
       [&](S& s) { s.isPaintSplit = true, work(s, weapon(2)); },
       {},
       ""},
      {"work-slot Start of the refine",
       111031,
       [&](S& s) { s.isPaintTinhLuyen = true, work(s, weapon(0)), grid(s, {456}); },
       {request(111, {8, 10})},
       t.PLEASEWAIT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset();
    c.open(scr());
    EXPECT_EQ(act(c.action), c.sent);
    // An empty text stands for no dialog at all, which is stricter than a dialog without text.
    if (c.shown.empty()) {
      EXPECT_EQ(GameCanvas::st().currentDialog, nullptr);
    } else {
      EXPECT_TRUE(shows(c.shown)) << shownText();
    }
  }
}

// The split question needs one empty bag slot more than the preview's stones.
TEST_F(GemsTest, SplitStartCountsTheFreeBagSlots) {
  const auto& t = mResources::t();
  // Three stones need 3 + 1 = 4 empty slots, so 3 is the last refused count and 4 the first
  // accepted one.
  for (const int empty : {3, 4}) {
    SCOPED_TRACE(empty);
    reset();
    auto& s = scr();
    s.isPaintSplit = true;
    s.itemSplit = itemOf(weapon(2), 8);
    for (int k = 0; k < 3; ++k) s.arrItemSplit[static_cast<size_t>(k)] = itemOf(stone(3), 0);
    // Fills the bag from the front until exactly the wanted number of slots is empty.
    for (int k = 0; k < test::kBag - empty; ++k) put(k, essence(455));
    EXPECT_TRUE(act(11105).empty());
    if (empty == 3) {
      EXPECT_TRUE(shows(t.bagFullNotice)) << shownText();
      EXPECT_EQ(centre().second, 1);
      continue;
    }
    ASSERT_TRUE(shows(t.splitQuestion)) << shownText();
    EXPECT_EQ(rightKey(), (Key{t.NO, 1}));
    // The request leaves only after the "yes" and names just the work item's bag index, not the
    // previewed stones.
    EXPECT_EQ(answerYes(), (Sents{request(22, {8})}));
  }
}

TEST_F(GemsTest, GemLevelling) {
  const auto& t = mResources::t();
  auto& s = scr();
  s.isPaintLuyenNgoc = true;
  s.arrItemSplit.clear();
  // A weapon is turned away silently: nothing is sent and the work slot stays empty.
  EXPECT_TRUE(choose(222, 1, weapon(0)).empty());
  EXPECT_EQ(s.itemSplit, nullptr);
  choose(222, 2, gem(10));
  EXPECT_TRUE(shows(t.gemMaxLevelNotice));
  EXPECT_EQ(s.itemSplit, nullptr);
  GameCanvas::st().currentDialog = nullptr;
  // Used as a marker: placing the main gem must leave the left key alone, while the first feeding
  // gem must replace it.
  screen().left = screen().cmdCloseAll;
  choose(222, 3, gem(9));
  EXPECT_EQ(s.itemSplit->indexUI, 3);
  EXPECT_EQ(screen().left, screen().cmdCloseAll);  // not recomputed
  // Later gems feed it whatever their level, into a grid made for them.
  choose(222, 2, gem(10));
  ASSERT_EQ(s.arrItemSplit.size(), 24u);
  EXPECT_EQ(s.arrItemSplit[0]->indexUI, 2);
  EXPECT_NE(screen().left, screen().cmdCloseAll);
  // Slot 0 already holds the level-10 gem, so filling 1 to 23 makes the grid full. The next gem is
  // refused and stays in the bag.
  for (int k = 1; k < 24; ++k) s.arrItemSplit[static_cast<size_t>(k)] = itemOf(gem(1), 20);
  choose(222, 4, gem(1));
  EXPECT_TRUE(shows(t.amountFullNotice));
  EXPECT_NE(me().arrItemBag[4], nullptr);
}

// The socketing Start in its order.
TEST_F(GemsTest, SocketingStart) {
  const auto& t = mResources::t();
  // The possible outcomes of one Start; the two questions hold the request back until they are
  // answered.
  enum class Then { nothing, notice, lockQuestion, wasteQuestion, send };
  struct Case {
    const char* what;
    int stoneId;
    bool bound;
    std::function<void(S&, Char&)> change;
    Then then;
  };
  const auto none = [](S&, Char&) {};
  // The percentage is stone value against need: 250 of 100 is just allowed, 251 asks about waste.
  // A need of 0 skips that question instead of dividing by it, and empty tables count as no need
  // and no cost, so even a player with no money may start. Yen can pay the whole 1000, but 999 is
  // one short.
  const Case cases[] = {
      {"no gem: not even the coin check", 1, false,
       [](S& s, Char& m) { s.itemSplit.reset(), m.xu = m.yen = 0; }, Then::nothing},
      {"250 percent, unbound", 1, false, none, Then::lockQuestion},
      {"250 percent, bound", 1, true, none, Then::send},
      {"251 percent", 2, true, none, Then::wasteQuestion},
      {"coins 0, yen enough", 1, true, [](S&, Char& m) { m.xu = 0, m.yen = 1000; }, Then::send},
      {"one coin short", 1, true, [](S&, Char& m) { m.xu = 0, m.yen = 999; }, Then::notice},
      {"a need of 0", 2, true, [](S& s, Char&) { s.upWeapon = {0}; }, Then::send},
      {"no game data", 2, true,
       [](S& s, Char& m) { s.upWeapon.clear(), s.coinUpWeapons.clear(), m.xu = m.yen = 0; },
       Then::send},
      {"no main item", 1, true, [](S& s, Char&) { s.itemUpGrade.reset(); }, Then::nothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset();
    auto& s = socketing();
    s.itemUpGrade->isLock = c.bound;
    // The stone lies in slot 2 with the slots before it empty; the request carries only the
    // stone's bag index, without placeholders for gaps.
    s.arrItemUpGrade[2] = itemOf(stone(c.stoneId), 11);
    // Runs last so that a case can override any part of the common setup.
    c.change(s, me());
    const Sents sent = act(341);
    // Checked before any question is answered, so a request sent too early cannot pass for the one
    // that follows "yes".
    if (c.then != Then::send) {
      EXPECT_TRUE(sent.empty());
    }
    switch (c.then) {
      case Then::nothing:
        EXPECT_EQ(GameCanvas::st().currentDialog, nullptr);
        EXPECT_TRUE(notices().empty());
        break;
      case Then::notice:
        EXPECT_EQ(notices(), (std::vector<std::string>{t.upgradeCoinsShortNotice}));
        break;
      case Then::lockQuestion:
        EXPECT_TRUE(shows(t.upgradeLocksQuestion)) << shownText();
        EXPECT_EQ(leftKey().second, 342);
        EXPECT_EQ(rightKey(), (Key{t.NO, 1}));
        EXPECT_EQ(answerYes(), (Sents{request(124, {0, 7, 5, 11})}));
        break;
      case Then::wasteQuestion:
        EXPECT_TRUE(shows(t.stonesWastedQuestion)) << shownText();
        EXPECT_EQ(leftKey().second, 342);
        EXPECT_EQ(answerYes(), (Sents{request(124, {0, 7, 5, 11})}));
        break;
      case Then::send: EXPECT_EQ(sent, (Sents{request(124, {0, 7, 5, 11})})); break;
    }
  }
}

// "Có" on the waste question still asks about the lock of an unbound item.
TEST_F(GemsTest, SocketingAsksBeforeItBinds) {
  const auto& t = mResources::t();
  auto& s = socketing();
  // The stones are worth 251 + 250 = 501 against a need of 100, which raises the waste question
  // first. They lie in slots 0 and 4, and the request lists them in slot order as 11, 12.
  s.arrItemUpGrade[0] = itemOf(stone(2), 11);
  s.arrItemUpGrade[4] = itemOf(stone(1), 12);
  EXPECT_TRUE(act(341).empty());
  ASSERT_TRUE(shows(t.stonesWastedQuestion));
  // The first "yes" must send nothing, since the weapon is still unbound and the player has not
  // yet agreed to the lock.
  EXPECT_TRUE(answerYes().empty());
  ASSERT_TRUE(shows(t.upgradeLocksQuestion)) << shownText();
  EXPECT_EQ(answerYes(), (Sents{request(124, {0, 7, 5, 11, 12})}));
}

}  // namespace
}  // namespace qel
