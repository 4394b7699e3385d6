// Opening a typed number of a bag item on a thread of its own: the first use at once, the next
// about twice the open speed apart, back to back at speed 0, nothing for a count of 0 or a full
// bag; the slot lock is free between uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "autoplay/UpkeepFixture.h"
#include "autoplay/tasks/Auto_MoSL.h"
#include "host/GameCanvas.h"

namespace qel::test {
namespace {

class OpenCountTest : public UpkeepTest {
 protected:
  void SetUp() override {
    UpkeepTest::SetUp();
    clock->set(50'000);
    GameScr::gI();  // made, and shown
    GameCanvas::st().currentScreen = scr().instance;
  }
  void TearDown() override {
    GameCanvas::st().currentScreen.reset();
    Auto_MoSL::openSpeed() = 100;
    UpkeepTest::TearDown();
  }
  // Runs the opener to its end, moving the clock by the open speed each time it begins a wait;
  // the clock's time at each use, from the start.
  std::vector<int64_t> useTimes(const std::shared_ptr<Item>& item, int quantity) {
    SendQueue::gI().clear();
    const int64_t start = Clock::now(), step = std::max<int64_t>(Auto_MoSL::openSpeed(), 0);
    std::atomic<bool> done{false};
    std::vector<int64_t> times;
    size_t seen = 0;
    auto note = [&] {
      locked(slot, [&] {
        for (const size_t n = sent().size(); seen < n; ++seen) times.push_back(Clock::now() - start);
      });
    };
    SlotUnlock unlock;
    uint64_t waits = clock->waitsStarted();
    std::thread t([&] {
      SlotBinding bind(slot);
      Auto_MoSL(item, quantity).run();
      done = true;
    });
    for (int k = 0; k < 100 && !done; ++k) {
      if (!eventually([&] { return done.load() || clock->waitsStarted() > waits; }, 20'000)) break;
      ++waits;
      note();
      if (!done) clock->advance(step);
    }
    t.join();
    note();
    return times;
  }
};

TEST_F(OpenCountTest, UsesComeAtTheOpenSpeed) {
  auto item = bagItem(3, tmpl(700, 20, 0, true), 9);
  struct Row {
    const char* name;
    int64_t speed;
    int quantity;
    std::vector<int64_t> times;
  } rows[] = {
      {"speed 100", 100, 3, {0, 200, 400}},
      {"speed 0: back to back", 0, 3, {0, 0, 0}},
      {"a count of 0", 100, 0, {}},
      {"a negative speed counts as 0", -50, 2, {0, 0}},
  };
  for (const Row& r : rows) {
    Auto_MoSL::openSpeed() = r.speed;
    EXPECT_EQ(useTimes(item, r.quantity), r.times) << r.name;
  }
  // A full bag uses nothing.
  fillBag(0);
  Auto_MoSL::openSpeed() = 100;
  EXPECT_TRUE(useTimes(item, 3).empty());
}

}  // namespace
}  // namespace qel::test
