// The stone training and essence upgrade windows: placements and their refusals, the Start
// rules in their order, the bound-stone question and the requests, also with missing game data.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "screen/CraftingTestSupport.h"
#include "ui/mResources.h"

namespace qel {
namespace {

using test::itemOf;
using test::Key;
using test::Kind;
using test::request;
using test::Sent;
using test::Sents;
using test::stone;
using S = GameScrState;

// Checks what the stone training and essence upgrade windows accept, refuse and send. Placement
// tests put items in the bag, focus them and use the window's Select action; Start tests fill the
// working slots directly and use the Start action. A refusal is recognised by its dialog text and
// an empty list of requests, a success by the exact command and payload. Cases share one screen
// and one character, so the loops reset before building the next case.
constexpr int kCommon = 455, kRare = 456;
// The essences differ in template id alone, so a refusal that depends on the kind must come from
// that id.
Kind essence(int id) {
  return {20, 1, id, 0, "Tử tinh thạch"};
}

class StonesTest : public test::CraftingTest {
 protected:
  // Stone values by template id 1 to 4, the training prices by result index.
  static void prime() {
    // The first table is indexed by stone id, so stone 3 is worth 40. The second is indexed by the
    // position that the summed value finds in the first.
    auto& s = scr();
    s.crystals = {0, 10, 20, 40, 80};
    s.coinUpCrystals = {100, 200, 300, 400, 500};
  }
  // Each kind in turn from bag slot 0 on with the window's Select.
  static void placeAll(int action, const std::vector<Kind>& kinds, int from = 0) {
    for (size_t k = 0; k < kinds.size(); ++k) {
      const int slot = from + static_cast<int>(k);
      put(slot, kinds[k]);
      // The action works on the focused slot, so the focus has to move before it is used.
      scr().indexSelect = slot;
      act(action);
    }
  }
};

// Each case states the stones, the money and one outcome: a refusal with its text, a request, or
// the bound-stone question.
TEST_F(StonesTest, TrainingStart) {
  const auto& t = mResources::t();
  struct Stone {
    int id;
    bool bound;
  };
  enum class Then { refuse, send, ask };
  struct Case {
    const char* what;
    // True makes xu alone count; false lets yen count together with xu.
    bool coinOnly;
    std::vector<Stone> stones;
    int64_t xu, yen;
    Then then;
    std::string text;  // the refusal
    std::function<void(S&)> change;
  };
  const auto none = [](S&) {};
  // The price index is the first entry not below the total. Stones 4 and 4 make 160, above all
  // entries, so the last index 4 and price 500 apply. Stone 30 lies outside the table and adds 0,
  // so with stone 1 the total is 10, index 1, price 200. In the second mode 100 xu and 200 yen
  // just cover 300. Where a table is empty or too short there is no price to check, and the
  // request goes out even with no money.
  const Case cases[] = {
      {"one stone", true, {{1, false}}, 1000, 0, Then::refuse, t.needTwoStonesNotice, none},
      {"a top stone alone", true, {{11, false}}, 1000, 0, Then::refuse, t.stoneMaxedNotice, none},
      {"a top stone among others",
       true,
       {{1, false}, {2, false}, {11, false}},
       1000,
       0,
       Then::refuse,
       t.stoneMaxedNotice,
       none},
      // 10 + 10 equals entry 2 and does not reach it: index 2, price 300.
      {"a total equal to an entry, coins enough",
       true,
       {{1, false}, {1, false}},
       300,
       0,
       Then::send,
       "",
       none},
      {"a total equal to an entry, one coin short",
       true,
       {{1, false}, {1, false}},
       299,
       1000,
       Then::refuse,
       t.trainCoinsShortNotice,
       none},
      {"a total above every entry: the last index",
       true,
       {{4, false}, {4, false}},
       500,
       0,
       Then::send,
       "",
       none},
      {"a total above every entry, one coin short",
       true,
       {{4, false}, {4, false}},
       499,
       0,
       Then::refuse,
       t.trainCoinsShortNotice,
       none},
      {"a bound stone in the first mode",
       true,
       {{1, true}, {2, false}},
       1000,
       0,
       Then::ask,
       "",
       none},
      {"all bound, coins and yen enough",
       false,
       {{1, true}, {1, true}},
       100,
       200,
       Then::send,
       "",
       none},
      {"all bound, coins and yen one short",
       false,
       {{1, true}, {1, true}},
       100,
       199,
       Then::refuse,
       t.trainCoinsShortNotice,
       none},
      {"an unbound stone in the second mode",
       false,
       {{1, true}, {2, false}},
       1000,
       0,
       Then::ask,
       "",
       none},
      {"no game data",
       true,
       {{1, false}, {2, false}},
       0,
       0,
       Then::send,
       "",
       [](S& s) { s.crystals.clear(), s.coinUpCrystals.clear(); }},
      {"an index beyond the prices",
       true,
       {{4, false}, {4, false}},
       0,
       0,
       Then::send,
       "",
       [](S& s) { s.coinUpCrystals = {100}; }},
      {"a stone beyond the values adds nothing",
       true,
       {{1, false}, {30, false}},
       200,
       0,
       Then::send,
       "",
       none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset();
    prime();
    // Runs after prime, so that a case can empty or shorten the tables just filled.
    c.change(scr());
    scr().isPaintUpPearl = true;
    scr().isCoinUpPearl = c.coinOnly;
    me().xu = c.xu;
    me().yen = c.yen;
    std::vector<int> slots;
    for (size_t k = 0; k < c.stones.size(); ++k) {
      // Bag slots 3, 5 and 7 go with working slots 0, 2 and 4. The numbers never coincide and
      // there are gaps between them, so the payload must list bag slots and skip the empty places.
      const int bagSlot = 3 + 2 * static_cast<int>(k);
      auto item = itemOf(stone(c.stones[k].id), bagSlot);
      item->isLock = c.stones[k].bound;
      scr().arrItemUpPeal[2 * k] = item;
      slots.push_back(bagSlot);
    }
    // The mode picks the command, 19 for xu alone and 20 for the other; the payload is built the
    // same way for both.
    const int command = c.coinOnly ? 19 : 20;
    Sent expected = request(command, {});
    for (int b : slots) expected.payload.push_back(static_cast<uint8_t>(b));
    const Sents sent = act(11062);
    switch (c.then) {
      case Then::refuse:
        EXPECT_TRUE(sent.empty());
        EXPECT_TRUE(shows(c.text)) << shownText();
        EXPECT_EQ(centre().second, 1);
        break;
      case Then::send: EXPECT_EQ(sent, Sents{expected}); break;
      case Then::ask:
        EXPECT_TRUE(sent.empty());
        EXPECT_TRUE(shows(t.trainLocksStonesQuestion)) << shownText();
        // The action number of "yes" carries the mode, so the answer leads to the same command
        // that Start would have sent.
        EXPECT_EQ(leftKey().second, c.coinOnly ? 88813 : 88814);
        EXPECT_EQ(rightKey().second, 8882);
        // "Có" sends the variant of the mode, the slots as they are.
        EXPECT_EQ(answerYes(), Sents{expected});
        break;
    }
  }
}

TEST_F(StonesTest, TrainingPlacement) {
  const auto& t = mResources::t();
  scr().isPaintUpPearl = true;
  placeAll(11109, {essence(kCommon)});
  EXPECT_TRUE(shows(t.onlyStonesNotice));
  EXPECT_EQ(centre(), (Key{t.closeCaption, 2}));
  // A refused item must stay in the bag.
  EXPECT_NE(me().arrItemBag[0], nullptr);
  // 24 stones fill the slots in order; the 25th is refused.
  std::vector<Kind> stones(25, stone());
  reset();
  // Starting at bag slot 1 shifts the numbers: working slot k must hold the item from bag slot k +
  // 1, so a mix-up of the two indexes is caught.
  placeAll(11109, stones, 1);
  for (int k = 0; k < 24; ++k)
    EXPECT_EQ(scr().arrItemUpPeal[static_cast<size_t>(k)]->indexUI, k + 1);
  // The 25th stone has k = 24 and therefore lies in bag slot 25.
  EXPECT_NE(me().arrItemBag[25], nullptr);
  EXPECT_TRUE(shows(t.amountFullNotice));
}

TEST_F(StonesTest, EssencePlacement) {
  const auto& t = mResources::t();
  struct Case {
    const char* what;
    std::vector<Kind> kinds;
    std::string refusal;  // of the last one; empty: it is placed
    // The number the dialog's centre key must carry; with 0 the loop checks the text alone.
    int refusalAction;    // 0: an OK dialog
  };
  const std::vector<Kind> nine(9, essence(kCommon));
  // Takes the list by value and returns the longer copy, so that "nine" stays at nine for the
  // cases after it.
  auto then = [](std::vector<Kind> v, const Kind& k) { return v.push_back(k), v; };
  // The essence limit depends on the stone: with one in place the fourth essence is refused,
  // without one the tenth. A stone may still join nine essences that are already there.
  const Case cases[] = {
      {"refused essence kind", {essence(457)}, t.onlyLowEssencesNotice, 2},
      {"neither stone nor essence", {{1, 10}}, t.onlyStonesEssencesNotice, 2},
      {"a stone below 10", {stone(9)}, t.stoneElevenUpNotice, 0},
      {"essences of another kind", {essence(kCommon), essence(kRare)}, t.sameEssenceKindNotice, 0},
      {"the stone first, the fourth essence",
       {stone(11), essence(kCommon), essence(kCommon), essence(kCommon), essence(kCommon)},
       t.tooManyEssencesNotice,
       0},
      {"nine essences without a stone", nine, "", 0},
      {"the tenth essence", then(nine, essence(kCommon)), t.tooManyEssencesNotice, 0},
      {"a stone after nine essences", then(nine, stone(10)), "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset();
    scr().isPaintLuyenThach = true;
    placeAll(1603, c.kinds);
    // The last item is the one judged; those before it are there to bring the window into the
    // state under test.
    const int last = static_cast<int>(c.kinds.size()) - 1;
    const bool placed = c.refusal.empty();
    // Placing moves the item out of the bag, so an empty bag slot is the sign of success.
    EXPECT_EQ(me().arrItemBag[static_cast<size_t>(last)] == nullptr, placed);
    if (placed) {
      EXPECT_EQ(GameCanvas::st().currentDialog, nullptr);
      continue;
    }
    EXPECT_TRUE(shows(c.refusal)) << shownText();
    if (c.refusalAction) {
      EXPECT_EQ(centre(), (Key{t.closeCaption, c.refusalAction}));
    }
  }
  // A stone goes to slot 12; a second one hands the first back.
  reset();
  scr().isPaintLuyenThach = true;
  placeAll(1603, {stone(10), stone(11)}, 4);
  // The item from bag slot 5 now holds the stone's place, and the one from bag slot 4 is back
  // where it came from.
  EXPECT_EQ(scr().arrItemUpPeal[12]->indexUI, 5);
  EXPECT_EQ(me().arrItemBag[4]->indexUI, 4);
  EXPECT_EQ(me().arrItemBag[5], nullptr);
}

TEST_F(StonesTest, EssenceStart) {
  const auto& t = mResources::t();
  struct Case {
    const char* what;
    // The stone may stand anywhere in this list, in the first slot as well as after the essences,
    // so Start has to find it by what it is and not by its position.
    std::vector<int> ids;  // slot items in slot order; 10 and 11 are stones
    std::string refusal;   // empty: sent
    std::vector<int> bytes;
  };
  // Stone 10 goes with common essences and stone 11 with rare ones; the swapped pairs are refused.
  // In the payload the stone comes first: with essences in slots 0 to 2 and the stone in slot 3
  // the bytes are 3, 0, 1, 2. Nine essences with a stone are refused here although placement lets
  // them in.
  const Case cases[] = {
      {"stone 10 with three common", {kCommon, kCommon, kCommon, 10}, "", {3, 0, 1, 2}},
      {"stone 10 with three rare", {kRare, kRare, kRare, 10}, t.essenceRecipeNotice, {}},
      {"stone 11 with three rare", {kRare, kRare, kRare, 11}, "", {3, 0, 1, 2}},
      {"stone 11 with three common", {kCommon, kCommon, kCommon, 11}, t.essenceRecipeNotice, {}},
      {"three essences and no stone", {kRare, kRare, kRare}, "", {0, 1, 2}},
      {"two stones", {10, kCommon, kCommon, kCommon, 11}, t.oneStoneOnlyNotice, {}},
      {"two essences", {kCommon, kCommon, 10}, t.needThreeEssencesNotice, {}},
      {"nine essences and a stone",
       {kCommon, kCommon, kCommon, kCommon, kCommon, kCommon, kCommon, kCommon, kCommon, 10},
       t.tooManyEssencesNotice,
       {}},
      {"ten rare essences", std::vector<int>(10, kRare), t.tooManyEssencesNotice, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset();
    scr().isPaintLuyenThach = true;
    for (size_t k = 0; k < c.ids.size(); ++k) {
      const bool isStone = c.ids[k] == 10 || c.ids[k] == 11;
      // Filling the slots directly goes round the placement rules, so that Start meets mixtures
      // such as two stones or ten essences. The bag index equals the slot number, which lets the
      // expected bytes be read as positions in the list.
      scr().arrItemUpPeal[k] =
          itemOf(isStone ? stone(c.ids[k]) : essence(c.ids[k]), static_cast<int>(k));
    }
    const Sents sent = act(1600);
    if (c.refusal.empty()) {
      Sent expected = request(110, {});
      for (int b : c.bytes) expected.payload.push_back(static_cast<uint8_t>(b));
      EXPECT_EQ(sent, Sents{expected});
    } else {
      EXPECT_TRUE(sent.empty());
      EXPECT_TRUE(shows(c.refusal)) << shownText();
    }
  }
}

}  // namespace
}  // namespace qel
