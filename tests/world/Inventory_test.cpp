// The bag and box queries over the edge-case bags: none yet, all empty, and a mixed bag with
// locked and stackable items and upgrade stones.
#include <gtest/gtest.h>

#include <functional>

#include "world/Char.h"
#include "world/CharTestSupport.h"

namespace qel {
namespace {

// The query results are turned from item pointers into slot numbers, found by identity, so that
// two items of one template stay apart and the tables can be written as plain numbers.
class InventoryTest : public test::CharModelTest {
 protected:
  // The slot of item in the bag, -1 for none.
  static int slotOf(const std::shared_ptr<Item>& it) {
    const auto& bag = me().arrItemBag;
    // The null test comes first: without it a null result would match the first empty slot instead
    // of giving -1.
    for (size_t i = 0; i < bag.size(); ++i)
      if (it && bag[i] == it) return static_cast<int>(i);
    return -1;
  }
  // Keeps the order of the list, so a comparison also checks that matches come in bag order.
  static std::vector<int> slotsOf(const MyVector<std::shared_ptr<Item>>& list) {
    std::vector<int> out;
    for (const auto& it : list.snapshot()) out.push_back(slotOf(it));
    return out;
  }
};

TEST_F(InventoryTest, EveryQueryOverTheEdgeCaseBags) {
  // index7 is the first slot holding template 7, locked or not; fieldAG7 is the first one not
  // locked. In the mixed bag they are 2 and 5.
  struct Expect {
    int nulls, quantity7, quantity9, index7, fieldAG7, find9;
    bool has7, has42;
    std::vector<int> list7, list9;
    int stonePoints;
  };
  struct Case {
    const char* name;
    std::function<void(ItemArray&)> fill;
    Expect e;
  };
  auto seven = tmpl(7, 1);
  auto nine = tmpl(9, 16, 0, true);
  auto stone3 = tmpl(3, 26);
  auto stone5 = tmpl(5, 26);
  auto other3 = tmpl(4, 25);  // id below 5 but not an upgrade stone
  const Case cases[] = {
      {"no bag yet", [](ItemArray&) {}, {0, 0, 0, -1, -1, -1, false, false, {}, {}, 0}},
      {"six empty slots",
       [](ItemArray& b) { b.assign(6, nullptr); },
       {6, 0, 0, -1, -1, -1, false, false, {}, {}, 0}},
      {"a mixed bag",
       [&](ItemArray& b) {
         // Slots 0 and 9 stay empty, hence 2 nulls. Template 7 counts one per item whatever its
         // quantity (5 and 0 give 2), template 9 sums its quantities (3 + 4 = 7).
         b.assign(10, nullptr);
         put(b, 1, item(nine, 3));
         put(b, 2, item(seven, 5))->isLock = true;
         put(b, 3, item(stone3, 9));
         put(b, 4, item(nine, 4));
         put(b, 5, item(seven, 0));  // a quantity of 0 still counts and occupies its slot
         put(b, 6, item(stone3));
         put(b, 7, item(stone5));
         put(b, 8, item(other3));
       },
       {2, 2, 7, 2, 5, 1, true, false, {2, 5}, {1, 4}, 80}},
  };
  // A stone's id is the index here. The two stones of id 3 give 40 + 40 = 80, the quantity 9 not
  // multiplying; the stone of id 5 and the type 25 item add nothing.
  screen().upClothe = {10, 20, 30, 40, 50, 60};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto& bag = me().arrItemBag;
    bag.clear();
    k.fill(bag);
    // A copy of the pointers: the comparison at the end shows that no query moved, removed or
    // replaced an item.
    const auto before = bag;
    EXPECT_EQ(Char::countBagNull(), k.e.nulls);
    EXPECT_EQ(Char::countEmptyBagSlots(), k.e.nulls);
    EXPECT_EQ(Char::countItemQuantity(7), k.e.quantity7);
    EXPECT_EQ(Char::getItemQuantity(7), k.e.quantity7);
    EXPECT_EQ(Char::countItemQuantity(9), k.e.quantity9);
    EXPECT_EQ(Char::getItemQuantity(9), k.e.quantity9);
    EXPECT_EQ(Char::findItemIndexById(7), k.e.index7);
    EXPECT_EQ(slotOf(Char::findItemById(7)), k.e.index7);
    EXPECT_EQ(slotOf(Char::findItemInBag(9)), k.e.find9);
    EXPECT_EQ(slotOf(Char::findItemById(9)), k.e.find9);
    EXPECT_EQ(slotOf(Char::findUnlockedItem(7)), k.e.fieldAG7);
    EXPECT_EQ(Char::hasItem(7), k.e.has7);
    EXPECT_EQ(Char::hasItemInBag(7), k.e.has7);
    // Template 42 is in none of the bags, so these lines pin the answers for a miss.
    EXPECT_EQ(Char::hasItem(42), k.e.has42);
    EXPECT_EQ(Char::hasItemInBag(42), k.e.has42);
    EXPECT_EQ(Char::findItemById(42), nullptr);
    EXPECT_EQ(Char::findItemIndexById(42), -1);
    EXPECT_EQ(Char::countItemQuantity(42), 0);
    EXPECT_EQ(slotsOf(Char::getListItemByID(7)), k.e.list7);
    EXPECT_EQ(slotsOf(Char::getListItemByID(9)), k.e.list9);
    EXPECT_EQ(Char::getListItemByID(42).size(), 0);
    EXPECT_EQ(Char::countStonePoints(), k.e.stonePoints);
    EXPECT_EQ(bag, before);
  }
}

TEST_F(InventoryTest, FieldAGSkipsLockedItemsAndTheListHoldsTheBagsOwnItems) {
  auto& bag = me().arrItemBag;
  bag.assign(4, nullptr);
  put(bag, 0, item(tmpl(7, 1)))->isLock = true;
  put(bag, 3, item(tmpl(7, 1)))->isLock = true;
  EXPECT_EQ(Char::findUnlockedItem(7), nullptr);  // every match locked
  EXPECT_EQ(Char::findItemIndexById(7), 0);
  auto list = Char::getListItemByID(7);
  // Element 1 is the second match, which lies in slot 3. The write shows in the bag because the
  // list shares the items.
  list.elementAt(1)->quantity = 99;
  EXPECT_EQ(bag[3]->quantity, 99);
}

TEST_F(InventoryTest, FieldBECountsAMissingUpgradeEntryAsZero) {
  auto& bag = me().arrItemBag;
  bag.assign(3, nullptr);
  put(bag, 0, item(tmpl(1, 26)));
  put(bag, 1, item(tmpl(4, 26)));
  // Id 1 reads entry 1, which is 7; id 4 has no entry and adds 0, so the sum is 7.
  screen().upClothe = {5, 7};  // entries 0 and 1 only
  EXPECT_EQ(Char::countStonePoints(), 7);
  screen().upClothe.clear();
  EXPECT_EQ(Char::countStonePoints(), 0);
}

TEST_F(InventoryTest, TheBoxCounterTreatsNoBoxAsEmpty) {
  // The box array has no slots yet, which counts as 0 free ones, not as an error.
  EXPECT_EQ(Char::countEmptyBoxSlots(), 0);
  me().arrItemBox.assign(3, nullptr);
  put(me().arrItemBox, 1, item(tmpl(2, 1)), 4);
  EXPECT_EQ(Char::countEmptyBoxSlots(), 2);
  // The bag queries never read the box.
  EXPECT_EQ(Char::countBagNull(), 0);
  EXPECT_FALSE(Char::hasItem(2));
}

}  // namespace
}  // namespace qel
