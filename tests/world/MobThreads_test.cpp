// The reader thread makes and removes monsters, souls and dummies and writes their fields while
// the window thread updates and paints them, every one under the slot lock.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "render/Image.h"
#include "render/RecordingBatch.h"
#include "render/mGraphics.h"
#include "world/BuNhin.h"
#include "world/EggMonters.h"
#include "world/Mob.h"
#include "world/MobSoul.h"
#include "world/MobTemplate.h"
#include "world/MoveTestSupport.h"

namespace qel {
namespace {

TEST(MobThreadsTest, ReaderMakesAndRemovesWhileTheWindowUpdatesAndPaints) {
  test::TempHome home;
  ManualClockScope clock;
  Slot slot(0);
  test::WindowThreadScope window;
  {
    test::SlotLock lock(slot);
    test::drawMap({std::string(40, '.'), std::string(40, '.'), std::string(40, '#')});
    auto& s = GameScr::st();
    s.gW = 480;
    s.gH = 360;
    for (int i = 0; i < 200; ++i) s.efs.push_back(std::make_shared<EffectCharPaint>());
    for (int id : {100, 202}) {
      auto& table = Mob::st().arrMobTemplate;
      // Index 202 is the highest used, so 203 entries suffice; the second pass finds the table at
      // that size already and keeps the template stored by the first.
      table.resize(203);
      auto t = std::make_shared<MobTemplate>();
      t->mobTemplateId = static_cast<int16_t>(id);
      t->type = 1;
      t->speed = 2;
      t->rangeMove = 60;
      t->imgs.emplace();
      for (int k = 0; k < 4; ++k) t->imgs->push_back(Image::_createImage(10, 10));
      table[static_cast<size_t>(id)] = t;
    }
  }
  constexpr int kRounds = 400;
  std::atomic<bool> done{false};
  std::thread reader([&] {
    nameThread("reader");
    SlotBinding bind(slot);
    for (int k = 0; k < kRounds; ++k) {
      // The lock is taken anew in each round, not around the loop, so the window thread can step
      // and paint between two rounds.
      test::SlotLock lock(slot);
      auto& s = GameScr::st();
      // 37 shares no factor with 400, so the 400 rounds visit every x from 40 to 439 once, in a
      // scattered order.
      const int x = 40 + (k * 37) % 400;
      auto m = std::make_shared<Mob>(static_cast<int16_t>(k % 20), false, false, false, false,
                                     false, k % 9 == 0 ? 202 : 100, 1, 100, 5, 100, x, 40,
                                     2 + k % 5, k % 4, false, k % 3 == 0);
      s.vMob.addElement(m);
      // Ids repeat every 20 rounds while the list holds up to 30 monsters, so the one found may be
      // an older monster that the window has already updated. It can be struck dead, sent to
      // attack or set dying in the same round.
      if (auto other = Mob::findById(k % 20)) {
        other->hp = k % 4 == 0 ? 0 : 50;
        if (k % 5 == 0) other->startAttack(Char::gIPtr());
        if (k % 7 == 0) other->startDying();
      }
      s.vMobSoul.addElement(std::make_shared<MobSoul>(x, 40));
      s.vMobSoul.addElement(std::make_shared<MobSoul>(x, 40, Char::gIPtr()));
      s.vBuNhin.addElement(std::make_shared<BuNhin>("b", static_cast<int16_t>(x), 40));
      if (auto b = GameScr::buNhinAt(0)) b->isInjure = true;
      if (s.vMob.size() > 30) s.vMob.removeElementAt(0);
      if (s.vMobSoul.size() > 20) s.vMobSoul.removeElementAt(0);
      if (s.vBuNhin.size() > 5) s.vBuNhin.removeElementAt(0);
    }
    done = true;
  });
  RecordingBatch batch(600, 400);
  Graphics context(&batch);
  mGraphics g(&context);
  int round = 0;
  // The round limit ends the loop even if the reader never sets done; the timed join below then
  // reports the stuck thread instead of hanging the test.
  while (!done && round < 100'000) {
    {
      // This inner block frees the lock before the clock moves on, which gives the reader its
      // turn. The batch is emptied each round, so recorded quads do not pile up.
      test::SlotLock lock(slot);
      ++GameCanvas::st().gameTick;
      GameScr::updateTileWindow();
      GameScr::updateMonsters();
      GameScr::updateMobSouls();
      EggMonters::updateAll();
      batch.begin();
      GameScr::paintMonsters(g);
      GameScr::paintMobSouls(g);
      batch.end();
      batch.clear();
    }
    clock->advance(50);
    ++round;
  }
  test::finishesWithin(60'000, "the reader", [&] { reader.join(); });
  test::locked(slot, [&] {
    // Both lists gain one entry per round and lose one above their limit, so the limits hold at
    // the end. Souls are added in twos and removed one at a time, so the reader sets no such bound
    // for them and none is checked.
    EXPECT_LE(GameScr::st().vMob.size(), 30);
    EXPECT_LE(GameScr::st().vBuNhin.size(), 5);
  });
}

}  // namespace
}  // namespace qel
