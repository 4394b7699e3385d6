// The reader thread applies item moves and sorts while a worker queries the bag and the window
// thread runs the posted key refreshes, each under the slot lock: the worker never sees an item
// in two slots or an item out of its slot.
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

#include "world/CharTestSupport.h"

namespace qel {
namespace {

using test::Payload;

// Whether every held item is in one slot only, the slot its indexUI names.
bool consistent(const Char& c) {
  std::set<const Item*> seen;
  for (const ItemArray* a : {&c.arrItemBag, &c.arrItemBox}) {
    for (size_t i = 0; i < a->size(); ++i) {
      const auto& it = (*a)[i];
      if (!it) continue;
      if (!seen.insert(it.get()).second || it->indexUI != static_cast<int>(i)) return false;
    }
  }
  return true;
}

TEST(CharThreadsTest, MovesAndSortsOnTheReaderWhileAWorkerQueries) {
  test::TempHome home;
  Slot slot(0);
  {
    test::SlotLock lock(slot);
    auto& c = Char::gI();
    c.arrItemBag.assign(20, nullptr);
    c.arrItemBox.assign(10, nullptr);
    for (int i = 0; i < 16; ++i) {
      auto t = std::make_shared<ItemTemplate>(static_cast<int16_t>(i % 4), static_cast<int8_t>(16),
                                              0, "p", "", 0, 0, 0, i % 2 == 0);
      ItemTemplates::add(t);
      auto it = std::make_shared<Item>();
      it->template_ = t;
      it->quantity = 1 + i;
      it->indexUI = i;
      it->typeUI = 3;
      c.arrItemBag[static_cast<size_t>(i)] = it;
    }
  }
  constexpr int kRounds = 400;
  std::atomic<int> broken{0};
  std::atomic<bool> done{false};
  std::thread reader([&] {
    for (int k = 0; k < kRounds; ++k) {
      test::SlotLock lock(slot);
      auto& c = Char::gI();
      Message store(17, Payload().u8(k % 20).u8(k % 10).bytes());
      c.itemBagToBox(store);
      Message back(16, Payload().u8((k * 3) % 10).u8((k * 7) % 20).bytes());
      c.itemBoxToBag(back);
      if (k % 5 == 0) c.bagSort();
      if (k % 7 == 0) c.boxSort();
    }
    done = true;
  });
  std::thread worker([&] {
    for (int k = 0; k < kRounds; ++k) {
      test::SlotLock lock(slot);
      if (!consistent(Char::gI())) ++broken;
      const int nulls = Char::countBagNull();
      if (nulls < 0 || nulls > 20) ++broken;
      Char::countItemQuantity(k % 4);
      const int i = Char::findItemIndexById(k % 4);
      if (i >= 0 && Char::gI().arrItemBag[static_cast<size_t>(i)] != Char::findItemById(k % 4))
        ++broken;
      Char::getListItemByID(k % 4);
      Char::findUnlockedItem(k % 4);
    }
  });
  // The window thread runs the posted key refreshes until the reader is through.
  while (!done) {
    {
      test::SlotLock lock(slot);
      slot.runPosted();
    }
    std::this_thread::yield();
  }
  reader.join();
  worker.join();
  test::SlotLock lock(slot);
  slot.runPosted();
  EXPECT_EQ(broken, 0);
  EXPECT_TRUE(consistent(Char::gI()));
}

}  // namespace
}  // namespace qel
