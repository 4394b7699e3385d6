// The reader thread appends move points and shows hits while the window thread runs the
// characters' updates and hands long teleports to the slot's runner, every one under the slot
// lock.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "world/MoveTestSupport.h"

namespace qel {
namespace {

// Two threads share one slot: the reader feeds 300 rounds of points and hits to four characters in
// turn, 75 each, while this thread plays the window with updates and teleports. Both take the slot
// lock anew for each round, which lets their work interleave. The result is checked loosely, as
// the order of rounds differs between runs: the reader must finish and each character must keep at
// least 1 health.
TEST(MoveThreadsTest, ReaderAppendsWhileTheWindowUpdates) {
  test::TempHome home;
  ManualClockScope clock;
  Slot slot(0);
  test::WindowThreadScope window;
  constexpr int kChars = 4;
  {
    test::SlotLock lock(slot);
    test::drawMap({std::string(255, '.'), std::string(255, '.'), std::string(255, '#')});
    for (int i = 0; i < kChars; ++i) {
      auto c = std::make_shared<Char>();
      c->charID = i;
      c->cx = 100 + 40 * i;
      c->cy = 48;
      c->cHP = c->cMaxHP = 1000;
      GameScr::st().vCharInMap.addElement(c);
    }
    Char& me = Char::gI();
    me.cx = 30;
    me.cy = 48;
    me.cHP = me.cMaxHP = 1000;
  }
  constexpr int kRounds = 300;
  // Atomic because the window loop reads it without holding the slot lock.
  std::atomic<bool> done{false};
  std::thread reader([&] {
    nameThread("reader");
    SlotBinding bind(slot);
    for (int k = 0; k < kRounds; ++k) {
      test::SlotLock lock(slot);
      auto& list = GameScr::st().vCharInMap;
      auto c = list.elementAt(k % kChars);
      c->addMovePoint(100 + (k * 37) % 600, k % 3 == 0 ? 30 : 48);
      c->cHpNew = 500 + k;
      c->showHit(k % 50, 0, k % 2 == 0, 139);
      Char::gI().showHit(k % 7, 1, false, 0);
    }
    done = true;
  });
  int round = 0;
  while (!done && round < 100'000) {
    {
      test::SlotLock lock(slot);
      GameScr::updateChars();
      // Every 40 rounds the target alternates between 6000 and 40, nearly the whole width of 255 *
      // 24 = 6120 pixels.
      if (round % 40 == 0) Char::teleportTo(round % 80 == 0 ? 6000 : 40, 48);
    }
    clock->advance(50);
    ++round;
  }
  test::finishesWithin(60'000, "the reader", [&] { reader.join(); });
  test::locked(slot, [&] {
    for (int i = 0; i < kChars; ++i) {
      const auto c = GameScr::st().vCharInMap.elementAt(i);
      EXPECT_GE(c->cHP, 1);
    }
  });
}

}  // namespace
}  // namespace qel
