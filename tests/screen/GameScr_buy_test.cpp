// Buying from the shops: the Buy menus' entries, the bytes of one piece and of a typed
// quantity, the quantity dialog's refusals and its Close; and the stall list's menus and sort.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/Text.h"
#include "render/mFont.h"
#include "screen/GameScr_actions.h"
#include "screen/GameScr_nav_support.h"
#include "ui/InputDlg.h"
#include "ui/Menu.h"
#include "ui/MsgDlg.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/Item.h"
#include "world/ItemStands.h"
#include "world/ItemTemplate.h"

namespace qel {
namespace {

using test::Sent;
using Entry = std::pair<std::string, int>;
using Entries = std::vector<Entry>;

// Sets just the two numbers by which a purchase names an item: its list and its slot in that list.
std::shared_ptr<Item> shopItem(int typeUI, int indexUI) {
  auto item = std::make_shared<Item>();
  item->typeUI = typeUI;
  item->indexUI = indexUI;
  return item;
}

// The expected purchase request, command 13. Each int becomes one byte, so a quantity has to be
// spelled as two, high byte first: 3 is 0x00, 0x03.
Sent buyRequest(std::initializer_list<int> payload) {
  peer::Buf out;
  for (int b : payload) out.push_back(static_cast<uint8_t>(b));
  return Sent{13, out};
}

class BuyTest : public test::NavTest {
 protected:
  void SetUp() override {
    NavTest::SetUp();
    // The men's cap shop (20) at slot 1 holds an item of its own list and one of the store's.
    scr().arrItemNonNam = {shopItem(20, 0), shopItem(20, 5), shopItem(14, 9)};
    scr().indexSelect = 1;
  }
  static GameCanvasState& canvas() { return GameCanvas::st(); }
  static InputDlg& input() { return *canvas().inputDlg; }
  static Menu& menu() { return *canvas().menu; }
  // Caption and id of each entry in menu order. It reads the item list whether or not the menu is
  // open, and gives an empty result when no list was made.
  static Entries shown() {
    Entries out;
    if (menu().menuItems)
      for (const auto& c : menu().menuItems->snapshot()) out.emplace_back(c->caption, c->idAction);
    return out;
  }
  // Performs an action as a chosen command would and returns the requests sent meanwhile, so an
  // empty result means nothing went out.
  static std::vector<Sent> act(int id, const std::any& p = {}) {
    return requestsOf([&] { screen().actionPerform(id, p); });
  }
  // Opens the quantity dialog by the shop's "Buy more", types the text and accepts it.
  static std::vector<Sent> buyTyped(const std::string& text, int entry = 110162) {
    // The default entry 110162 is "Buy more" of shop 11016. The text is put straight into the
    // field without any key handling, so texts such as "abc" get to the accept action too.
    act(entry);
    input().tfInput->text = text;
    // The accept command brings its own payload, the item taken when the dialog opened, so the
    // purchase doesn't depend on the focus at the time of accepting.
    const auto accept = input().center;
    return act(accept->idAction, accept->p);
  }
  // True only if the message dialog is the one on display and its lines match. The expected text
  // is wrapped with the same font and width as the dialog uses; another width would break the
  // lines elsewhere and the comparison would fail.
  static bool messageShows(const std::string& text) {
    const MsgDlg& dlg = *canvas().msgdlg;
    return canvas().currentDialog == canvas().msgdlg &&
           dlg.info == mFont::tahoma_7b_white().wrapText(text, canvas().w - 2 * dlg.padLeft - 40);
  }
};

TEST_F(BuyTest, TheElevenShopMenusInBothLanguages) {
  // The complete list of shop menus. It is compared with the table after sorting both, so order is
  // free, but a shop added to or dropped from the table must be changed here too.
  const int parents[] = {11020, 11018, 13002, 14019, 14022, 11016,
                         11014, 11012, 11010, 11008, 11005};
  // The shops' own rows of the action table, one for each shop.
  std::vector<int> rows;
  for (const ActionRow& row : buyMenuActionRows()) {
    rows.push_back(row.id);
    // Looking the id up in the whole table must lead to the same function as the shop's own row,
    // which fails if another row with that id is found first.
    EXPECT_EQ(actionRow(row.id)->run, row.run) << row.id;
  }
  std::vector<int> expected(std::begin(parents), std::end(parents));
  std::sort(rows.begin(), rows.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(rows, expected);
  for (int parent : parents) {
    SCOPED_TRACE(parent);
    for (auto [language, buy, more] : {std::tuple{0, "Mua", "Mua nhiều"}, {1, "Buy", "Buy more"}}) {
      mResources::setLanguage(language);
      screen().actionPerform(parent, {});
      // The entry ids derive from the menu's id: 11016 gives 110161 for one piece and 110162 for a
      // typed quantity.
      EXPECT_EQ(shown(), (Entries{{buy, parent * 10 + 1}, {more, parent * 10 + 2}}));
      for (const auto& cmd : menu().menuItems->snapshot()) {
        // Without a listener the id goes to the screen's table, and without a payload the action
        // has to find the item by the focused slot.
        EXPECT_EQ(cmd->actionListener, nullptr);
        EXPECT_FALSE(cmd->p.has_value());
      }
      // Holding the old list keeps it alive, so the new one can't be given the same address and
      // the comparison of pointers is sound.
      const auto before = menu().menuItems;
      screen().actionPerform(parent, {});
      EXPECT_NE(menu().menuItems, before);  // made anew each time
    }
    mResources::setLanguage(0);
  }
}

TEST_F(BuyTest, BuyTakesOnePieceOfTheFocusedItemFromItsOwnList) {
  struct Case {
    int focus;
    std::vector<Sent> wire;
  };
  // SetUp() filled slots 0 to 2. Slot -1 means no focus and slot 3 is one past the end; neither
  // sends a request.
  const Case cases[] = {
      {1, {buyRequest({20, 5})}},
      {2, {buyRequest({14, 9})}},  // an item of another list is bought from that list
      {-1, {}},
      {3, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.focus);
    // Removes the wait dialog of the case before, so that the check on currentDialog below speaks
    // of this case alone.
    GameCanvas::endDlg();
    scr().indexSelect = c.focus;
    EXPECT_EQ(act(110161), c.wire);
    // The wait dialog stays after a request.
    EXPECT_EQ(canvas().currentDialog != nullptr, !c.wire.empty());
  }
}

TEST_F(BuyTest, TheTypedQuantityIsBoughtOnlyWhenTheRequestCarriesIt) {
  struct Case {
    std::string text;
    std::vector<Sent> wire;
    bool refused = false;  // the input message shows in place of the dialog
  };
  // One piece is sent in the short form without a quantity. More pieces add 16 bits, high byte
  // first, so 32767 (0x7F, 0xFF) is the largest accepted. Larger numbers are refused with a
  // message, also with a sign or leading zeros. Zero, negative numbers and text that isn't a
  // number close the dialog silently, even -70000, which is out of range as well.
  const Case cases[] = {
      {"1", {buyRequest({20, 5})}},
      {"3", {buyRequest({20, 5, 0x00, 0x03})}},
      {" 12 ", {buyRequest({20, 5, 0x00, 0x0C})}},
      {"+12", {buyRequest({20, 5, 0x00, 0x0C})}},
      {"32767", {buyRequest({20, 5, 0x7F, 0xFF})}},
      {"032767", {buyRequest({20, 5, 0x7F, 0xFF})}},
      {"32768", {}, true},
      {"+70000", {}, true},
      {"000070000", {}, true},
      {"12345678901", {}, true},
      {"99999999999999999999999", {}, true},
      {"0", {}},
      {"-3", {}},
      {"-70000", {}},
      {"abc", {}},
      {"7x0000", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Each case opens the dialog anew, so no text or item carries over from the case before.
    EXPECT_EQ(buyTyped(c.text), c.wire);
    if (c.refused) {
      EXPECT_TRUE(messageShows("Giá trị nhập không hợp lệ."));
      GameCanvas::endDlg();
    } else {
      EXPECT_EQ(canvas().currentDialog, nullptr);  // the wait dialog went with the dialog
    }
  }
}

TEST_F(BuyTest, AnEmptyQuantityShowsTheMessageWithItsOneClose) {
  for (int language : {0, 1}) {
    mResources::setLanguage(language);
    // Blanks alone count as no entry and bring up the message, unlike "0" or "abc", which close
    // the dialog without one.
    for (const std::string text : {"", "   "}) {
      SCOPED_TRACE(text);
      EXPECT_TRUE(buyTyped(text).empty());
      EXPECT_TRUE(messageShows(mResources::t().buyAmountMissingNotice));
      const MsgDlg& dlg = *canvas().msgdlg;
      // With no left and no right key, the centre key is the only way out of the message; its id 1
      // closes it.
      EXPECT_EQ(dlg.left, nullptr);
      EXPECT_EQ(dlg.right, nullptr);
      ASSERT_TRUE(dlg.center);
      EXPECT_EQ(test::keyOf(dlg.center), test::Key(language ? "Close" : "Đóng", 1));
      act(1);
      EXPECT_EQ(canvas().currentDialog, nullptr);
    }
  }
  mResources::setLanguage(0);
}

TEST_F(BuyTest, TheQuantityDialogOpensWithoutAnItemAndBuysNothing) {
  scr().indexSelect = -1;
  act(110162);
  ASSERT_EQ(canvas().currentDialog, canvas().inputDlg);
  // The payload is a null item pointer and not an empty std::any; an empty one would make this
  // any_cast throw.
  EXPECT_EQ(std::any_cast<std::shared_ptr<Item>>(input().center->p), nullptr);
  EXPECT_TRUE(buyTyped("5").empty());
  EXPECT_EQ(canvas().currentDialog, nullptr);
  // The empty text is noticed before the missing item, so the message appears although there is
  // nothing to buy.
  EXPECT_TRUE(buyTyped("").empty());
  EXPECT_TRUE(messageShows(mResources::t().buyAmountMissingNotice));
}

TEST_F(BuyTest, TheQuantityDialogsKeysAndItsCloseKeepingTheText) {
  act(110162);
  ASSERT_EQ(canvas().currentDialog, canvas().inputDlg);
  EXPECT_EQ(input().tfInput->inputType, 1);
  EXPECT_EQ(test::keyOf(input().center), test::Key("Đồng ý", 11055));
  EXPECT_EQ(input().center->actionListener, nullptr);
  ASSERT_TRUE(input().left);
  EXPECT_EQ(input().left->idAction, 8882);
  input().tfInput->text = "7";
  // Performed through the command itself and not through act(), so its own listener, if it has
  // one, takes part.
  const std::vector<Sent> closed = requestsOf([] { input().left->performAction(); });
  EXPECT_TRUE(closed.empty());
  EXPECT_EQ(canvas().currentDialog, nullptr);
  EXPECT_EQ(input().tfInput->text, "7");
  act(110162);
  // Closing leaves the text in the field; it is opening the dialog that clears it.
  EXPECT_EQ(input().tfInput->text, "");
}

TEST_F(BuyTest, TheItemBoundMenuBuysItsOwnItem) {
  const auto item = shopItem(14, 9);
  // The focus rests on another item, list 20 slot 0. Had the menu bought the focused item, the
  // requests would carry {20, 0} and not {14, 9}.
  scr().indexSelect = 0;
  act(11092, item);
  EXPECT_EQ(shown(), (Entries{{"Mua", 110921}, {"Mua nhiều", 110922}}));
  // Taken before the first entry is performed, because the test needs the second entry and its
  // payload afterwards.
  const auto entries = menu().menuItems->snapshot();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(act(entries[0]->idAction, entries[0]->p), std::vector<Sent>{buyRequest({14, 9})});
  GameCanvas::endDlg();
  act(entries[1]->idAction, entries[1]->p);
  input().tfInput->text = "2";
  EXPECT_EQ(act(11055, input().center->p), std::vector<Sent>{buyRequest({14, 9, 0, 2})});
}

// --- The stall list ---

std::shared_ptr<ItemStands> stand(int price, const std::string& name, int level = 0) {
  // Makes a stand with a complete item and template. The level is stored in 8 signed bits, so it
  // must lie within -128 to 127. Tests that need a part missing reset it afterwards.
  auto e = std::make_shared<ItemStands>();
  e->price = price;
  e->item = std::make_shared<Item>();
  e->item->template_ =
      std::make_shared<ItemTemplate>(0, 0, 0, name, "", static_cast<int8_t>(level), 0, 0, false);
  return e;
}

class StallTest : public BuyTest {
 protected:
  // The list's entries by their names.
  static std::vector<std::string> names() {
    // Gives "-" for a null stand and for one without an item or template, so the place of such
    // entries in the order can be checked.
    std::vector<std::string> out;
    for (const auto& e : scr().arrItemStands)
      out.push_back(e && e->item && e->item->template_ ? e->item->template_->name : "-");
    return out;
  }
  static std::vector<int> prices() {
    std::vector<int> out;
    // A null stand is shown as -1, a price the tests give to no stand.
    for (const auto& e : scr().arrItemStands) out.push_back(e ? e->price : -1);
    return out;
  }
  static int modes() {
    // Packs the three modes into one number, price in the hundreds, name in the tens and level in
    // the units: 200 means price mode 2 with the others off.
    return scr().priceSortMode * 100 + scr().nameSortMode * 10 + scr().levelSortMode;
  }
};

TEST_F(StallTest, TheStallMenusInBothLanguages) {
  struct Case {
    int language;
    Entries list, sort;
  };
  const Case cases[] = {
      {0,
       {{"Sắp xếp", 15041}, {"Mua", 15042}},
       {{"Sắp xếp theo giá", 150411}, {"Sắp xếp theo tên", 150412}, {"Sắp xếp theo cấp", 150413}}},
      {1,
       {{"Sort", 15041}, {"Buy", 15042}},
       {{"Sort by price", 150411}, {"Sort by name", 150412}, {"Sort by level", 150413}}},
  };
  for (const Case& c : cases) {
    mResources::setLanguage(c.language);
    // The ids nest by appending a digit: 1504 opens the list menu, its entry 15041 opens the sort
    // menu, and that one's entries are 150411 to 150413.
    act(1504);
    EXPECT_EQ(shown(), c.list);
    act(15041);
    EXPECT_EQ(shown(), c.sort);
  }
  mResources::setLanguage(0);
}

TEST_F(StallTest, EachChoiceStepsItsKeyAndSorts) {
  scr().arrItemStands = {stand(20, "b", 1), stand(50, "c", 3), stand(10, "a", 2)};
  struct Step {
    int choice;
    int modes;
    std::vector<std::string> order;
  };
  // The steps build on one another. Choosing the same key again switches its mode between 1 and 2
  // and doesn't return to 0; choosing another key starts that one at 1 and sets the rest to 0.
  // Mode 1 means highest first for price and level but ascending for names.
  const Step steps[] = {
      {150411, 100, {"c", "b", "a"}},                                // price: highest first
      {150411, 200, {"a", "b", "c"}},                                // again: lowest first
      {150411, 100, {"c", "b", "a"}},                                // a third time: highest first
      {150412, 10, {"a", "b", "c"}},                                 // name: ascending, price off
      {150412, 20, {"c", "b", "a"}},  {150413, 1, {"c", "a", "b"}},  // level: highest first
      {150413, 2, {"b", "a", "c"}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.choice);
    act(s.choice);
    EXPECT_EQ(modes(), s.modes);
    EXPECT_EQ(names(), s.order);
  }
}

TEST_F(StallTest, TheSortOrders) {
  struct Case {
    const char* what;
    int price, name, level;
    std::vector<std::shared_ptr<ItemStands>> list;
    std::vector<std::string> order;
  };
  // The modes are set directly, so the sort runs without the stepping of a menu choice. Names go
  // by code unit: "A" (65), "Z" (90), "a" (97), "Á" (193), hence "Z" before "ab" and "Ábc" last.
  // Level -3 has to be compared as a signed number to come before 0.
  const Case cases[] = {
      {"names by code unit, a prefix first",
       0,
       1,
       0,
       {stand(0, "Ábc"), stand(0, "abc"), stand(0, "Abc"), stand(0, "ab"), stand(0, "Z")},
       {"Abc", "Z", "ab", "abc", "Ábc"}},
      // Equal prices keep the order they came in.
      {"equal prices", 1, 0, 0, {stand(5, "x"), stand(5, "y"), stand(9, "z")}, {"z", "x", "y"}},
      {"a negative level below 0",
       0,
       0,
       2,
       {stand(0, "zero", 0), stand(0, "minus", -3), stand(0, "five", 5)},
       {"minus", "zero", "five"}},
      {"all keys off", 0, 0, 0, {stand(1, "b"), stand(2, "a")}, {"b", "a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scr().priceSortMode = c.price;
    scr().nameSortMode = c.name;
    scr().levelSortMode = c.level;
    scr().arrItemStands = c.list;
    screen().applyStandSort();
    EXPECT_EQ(names(), c.order);
  }
}

TEST_F(StallTest, EntriesWithoutItemOrTemplateSortWithEmptyNameAndLevelZero) {
  auto noTemplate = stand(7, "");
  noTemplate->item->template_.reset();
  auto noItem = stand(8, "");
  noItem->item.reset();
  // Three of the five entries have no name or level to read, one of them being null. By name they
  // come before "a"; by level, highest first, they count as 0 and stand between 4 and -1.
  scr().arrItemStands = {stand(3, "b", 4), noTemplate, nullptr, noItem, stand(1, "a", -1)};
  act(150412);
  EXPECT_EQ(names(), (std::vector<std::string>{"-", "-", "-", "a", "b"}));
  act(150413);
  EXPECT_EQ(names().front(), "b");
  EXPECT_EQ(names().back(), "a");
  act(150411);
  // Both incomplete stands still sort by their own price, 8 and 7, and the null entry comes last.
  EXPECT_EQ(prices(), (std::vector<int>{8, 7, 3, 1, -1}));
}

TEST_F(StallTest, TheStallBoughtIsTheStallConfirmed) {
  auto offered = [](int id, int price, const std::string& name) {
    auto e = stand(price, name);
    e->item->itemId = id;
    return e;
  };
  auto buy = [](int id) {
    peer::Buf out;
    // The expected request names the item by its id in four bytes, high byte first: 700 is 0x00,
    // 0x00, 0x02, 0xBC.
    for (int k = 24; k >= 0; k -= 8) out.push_back(static_cast<uint8_t>(id >> k));
    return std::vector<Sent>{Sent{105, out}};
  };
  const auto a = offered(700, 1'500'000, "a"), b = offered(701, 20, "b");
  struct Case {
    const char* what;
    std::function<void()> meanwhile;
    std::vector<Sent> wire;
  };
  // What may happen between the question and the answer. Sorting moves the stand but keeps the
  // object, so it is still bought. A refreshed list holds a new object with the same id and price,
  // and nothing is sent: the very stand asked about must still be listed, with its price and item
  // id unchanged.
  const Case cases[] = {
      {"the same list", [] {}, buy(700)},
      {"sorted meanwhile", [] { act(150411); }, buy(700)},
      {"a refreshed list",
       [&] {
         scr().arrItemStands = {offered(702, 20, "b"), offered(700, 1'500'000, "a")};
       },
       {}},
      {"the price changed", [&] { a->price = 1'600'000; }, {}},
      {"the item changed", [&] { a->item->itemId = 703; }, {}},
      {"the stand gone", [&] { scr().arrItemStands = {b}; }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases change the shared stand, so its price and id are restored before each one.
    a->price = 1'500'000;
    a->item->itemId = 700;
    scr().arrItemStands = {b, a};
    scr().indexSelect = 1;
    canvas().currentDialog.reset();
    EXPECT_TRUE(act(15042).empty());
    ASSERT_TRUE(messageShows("Bạn có muốn mua vật phẩm với giá 1.500.000 xu không ?"));
    // Kept before the list changes, because its payload is what ties the answer to the stand that
    // was asked about.
    const auto yes = canvas().msgdlg->left;
    EXPECT_EQ(yes->idAction, 150421);
    EXPECT_EQ(canvas().msgdlg->right->idAction, 1);
    c.meanwhile();
    EXPECT_EQ(act(yes->idAction, yes->p), c.wire);
    EXPECT_EQ(canvas().currentDialog, nullptr);
  }
  // No stand on the focused slot: no question.
  scr().indexSelect = 2;
  canvas().currentDialog.reset();
  // The last case left a single stand in the list, so slot 2 lies past the end.
  EXPECT_THROW(act(15042), GameError);
  EXPECT_EQ(canvas().currentDialog, nullptr);
}

TEST_F(StallTest, TheFocusKeepsItsSlotNumber) {
  scr().arrItemStands = {stand(1, "a"), stand(2, "b")};
  scr().indexSelect = 0;
  act(150411);
  // The focus belongs to the slot and not to the stand: slot 0 held "a" before the sort and holds
  // "b" after it.
  EXPECT_EQ(scr().indexSelect, 0);
  EXPECT_EQ(names(), (std::vector<std::string>{"b", "a"}));
}

// The stall list's order against the exchange sort the game ran (kept here as the reference):
// distinct keys come out as it leaves them; tied entries keep the order they came in.

using StallPtr = std::shared_ptr<ItemStands>;

// The stall list's exchange sort: for each i and later j, the price, name and level tests in
// that order, each on the entries standing at i and j after the test before it.
void stallExchangeSort(std::vector<StallPtr>& v, int price, int name, int level) {
  // Tells whether the pair must be swapped, given how the earlier entry compares with the later
  // one. Mode 1 swaps when the earlier is smaller, so the highest comes first; mode 2 does the
  // reverse; mode 0 never swaps.
  auto wants = [](int mode, int cmp) { return (mode == 1 && cmp < 0) || (mode == 2 && cmp > 0); };
  auto cmp = [](int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); };
  // Written as i + 1 < size because the size is unsigned: size - 1 would wrap round on an empty
  // list.
  for (size_t i = 0; i + 1 < v.size(); ++i)
    for (size_t j = i + 1; j < v.size(); ++j) {
      if (wants(price, cmp(v[i]->price, v[j]->price))) std::swap(v[i], v[j]);
      // The sign is turned so that mode 1 gives ascending names, opposite to price and level.
      if (wants(name, -u16compare(v[i]->item->template_->name, v[j]->item->template_->name)))
        std::swap(v[i], v[j]);
      if (wants(level, cmp(v[i]->item->template_->level, v[j]->item->template_->level)))
        std::swap(v[i], v[j]);
    }
}

std::vector<StallPtr> sortedStalls(const std::vector<StallPtr>& in, int price, int name,
                                   int level) {
  auto& s = GameScr::st();
  s.arrItemStands = in;
  s.priceSortMode = price;
  s.nameSortMode = name;
  s.levelSortMode = level;
  GameScr::gI().applyStandSort();
  // The modes are put back to 0 so that later sorts in the same test start with all keys off; the
  // sorted list itself stays in place.
  s.priceSortMode = s.nameSortMode = s.levelSortMode = 0;
  return s.arrItemStands;
}

TEST_F(StallTest, StallsWithDistinctKeysComeOutAsTheExchangeSortLeavesThem) {
  const int modes[][3] = {{1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 0, 1}, {0, 0, 2}};
  for (const auto& m : modes) {
    for (int size : {0, 1, 2, 60}) {
      SCOPED_TRACE(std::to_string(m[0]) + std::to_string(m[1]) + std::to_string(m[2]) + " " +
                   std::to_string(size));
      std::vector<StallPtr> in;
      // Each key distinct: the price and the level from a permutation, the name unique.
      for (int i = 0; i < size; ++i)
        in.push_back(
            stand(i * 37 % 61 * 1000, "Đồ " + std::to_string(i * 13 % 61), i * 29 % 61 - 30));
      std::vector<StallPtr> reference = in;
      stallExchangeSort(reference, m[0], m[1], m[2]);
      // Compares pointers, so the same stands must stand in the same places, not merely stands
      // with equal values.
      EXPECT_EQ(sortedStalls(in, m[0], m[1], m[2]), reference);
    }
  }
}

TEST_F(StallTest, TiedStallsKeepTheirOrderWhereTheExchangeSortMovesThem) {
  struct Case {
    const char* what;
    int price, name, level;
    std::vector<StallPtr> in;
    // Indexes into the input list: {2, 0, 1} means the third stand first, then the other two as
    // they came.
    std::vector<int> order;
    bool sameAsExchange;
  };
  // In the first case the exchange sort swaps x with z at once and leaves z, y, x, while the list
  // is to read z, x, y. In the last case nothing needs swapping, so both sorts agree.
  const Case cases[] = {
      {"equal prices, highest first",
       1,
       0,
       0,
       {stand(5, "x", 0), stand(5, "y", 0), stand(9, "z", 0)},
       {2, 0, 1},
       false},
      {"equal prices, lowest first",
       2,
       0,
       0,
       {stand(5, "x", 0), stand(5, "y", 0), stand(1, "z", 0)},
       {2, 0, 1},
       false},
      {"equal names",
       0,
       1,
       0,
       {stand(1, "b", 0), stand(2, "b", 0), stand(3, "a", 0)},
       {2, 0, 1},
       false},
      {"equal levels, the first already in place",
       0,
       0,
       1,
       {stand(1, "a", 9), stand(2, "b", 3), stand(3, "c", 3)},
       {0, 1, 2},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<StallPtr> want;
    for (int i : c.order) want.push_back(c.in[static_cast<size_t>(i)]);
    const std::vector<StallPtr> got = sortedStalls(c.in, c.price, c.name, c.level);
    EXPECT_EQ(got, want);
    std::vector<StallPtr> reference = c.in;
    stallExchangeSort(reference, c.price, c.name, c.level);
    // Checks the difference too, so a case meant to show moved ties can't quietly become one where
    // both sorts agree.
    EXPECT_EQ(got == reference, c.sameAsExchange);
  }
}

// A long list over a few keys: a sort that keeps ties only in short runs (an insertion sort of
// a few entries) moves them here.
TEST_F(StallTest, ALongListOfFewKeysKeepsEachKeysStallsInTheirOrder) {
  struct Case {
    const char* what;
    int price, name, level;
    std::vector<std::pair<int, int>> keys;  // price and level, in the order the list shows them
  };
  const Case cases[] = {
      {"by price, highest first", 1, 0, 0, {{900, 0}, {500, 3}, {20, 0}, {0, 9}}},
      {"by level, lowest first", 0, 0, 2, {{5, -2}, {5, 0}, {1, 4}, {7, 60}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    uint32_t seed = 9;
    std::vector<StallPtr> in;
    std::vector<int> rankOf;
    for (int i = 0; i < 400; ++i) {
      // A generator with a fixed seed, so each run sorts the same list. The unsigned arithmetic
      // wraps modulo 2^32 by definition.
      seed = seed * 1664525u + 1013904223u;
      // The low bits of such a generator repeat after a short period, so they are shifted away
      // before one of the four keys is picked. The index k is also the key's rank in the expected
      // order.
      const int k = static_cast<int>((seed >> 8) % c.keys.size());
      // Names apart: the name is not a key here.
      in.push_back(stand(c.keys[static_cast<size_t>(k)].first, "Đồ " + std::to_string(i),
                         c.keys[static_cast<size_t>(k)].second));
      rankOf.push_back(k);
    }
    // Collects the stands rank by rank, each rank in input order, which is exactly what a stable
    // sort must give. About a hundred stands share each key, so ties span long stretches.
    std::vector<StallPtr> want;
    for (int r = 0; r < static_cast<int>(c.keys.size()); ++r)
      for (size_t i = 0; i < in.size(); ++i)
        if (rankOf[i] == r) want.push_back(in[i]);
    EXPECT_EQ(sortedStalls(in, c.price, c.name, c.level), want);
  }
}

}  // namespace
}  // namespace qel
