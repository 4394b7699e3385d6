// The own trade offer filled by an auto-play thread (as the trading bots do, each call under the
// slot lock) while the window thread paints the trade window and a reader closes and reopens
// it: no item is ever doubled or lost.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "screen/GameScr.h"
#include "screen/GameScrPaintTestSupport.h"
#include "world/Char.h"
#include "world/Item.h"

namespace qel {
namespace {

// A window thread leaves the lock free between frames, as the frame pacing does.
void betweenFrames() {
  std::this_thread::sleep_for(std::chrono::microseconds(300));
}

class TradeThreadsTest : public test::PaintTest {
 protected:
  static constexpr int kItems = 5;  // bag slots 0 to 4; slot 4's item is locked
  static size_t itemsHeld() {
    size_t n = 0;
    for (const auto* a : {&me().arrItemBag, &GameScr::st().arrItemTradeMe})
      for (const auto& i : *a) n += i != nullptr;
    return n;
  }
};

TEST_F(TradeThreadsTest, ABotOffersWhileTheWindowPaintsTheOffer) {
  me().arrItemBag.assign(12, nullptr);
  for (int i = 0; i < kItems; ++i) {
    auto item = std::make_shared<Item>();
    item->indexUI = i;
    item->isLock = i == 4;
    me().arrItemBag[static_cast<size_t>(i)] = item;
  }
  GameScr& gs = *screen;
  gs.openTrade();
  constexpr int kRounds = 300;
  std::atomic<int> running{2};
  SlotUnlock unlock;  // the fixture's hold, given up while the threads run
  std::thread bot([&] {
    for (int i = 0; i < kRounds; ++i) {
      test::SlotLock lock(slot);
      if (!GameScr::st().isPaintTrade) continue;
      GameScr::st().indexSelect = i % kItems;
      gs.putTradeItem();
    }
    --running;
  });
  // The server's trade messages: the trade cancelled (the offer handed back) and opened again.
  std::thread reader([&] {
    for (int i = 0; i < kRounds / 10; ++i) {
      test::SlotLock lock(slot);
      gs.resetButton();
      gs.openTrade();
    }
    --running;
  });
  std::vector<std::string> torn;
  {
    test::WindowThreadScope window;
    while (running > 0) {
      test::SlotLock lock(slot);
      batch.clear();
      gs.paint(g);
      if (itemsHeld() != kItems) torn.push_back("items " + std::to_string(itemsHeld()));
      SlotUnlock pause;
      betweenFrames();
    }
  }
  bot.join();
  reader.join();
  test::SlotLock lock(slot);
  EXPECT_TRUE(torn.empty()) << (torn.empty() ? "" : torn.front());
  gs.resetButton();
  for (int i = 0; i < kItems; ++i) EXPECT_TRUE(me().arrItemBag[static_cast<size_t>(i)]) << i;
  SendQueue::gI().clear();
}

}  // namespace
}  // namespace qel
