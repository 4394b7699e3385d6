// Opening a typed number of a bag item, or a whole stack, on a thread of its own: the first use
// at once, the next about twice the open speed apart (a stack: 20 ms apart), back to back at
// speed 0, nothing for a count of 0 or a full bag, the end once another item took the slot; the
// slot lock is free between uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "autoplay/UpkeepFixture.h"
#include "autoplay/tasks/AutoMoAll.h"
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
  // Runs the opener to its end, moving the clock by `step` each time it begins a wait; the
  // clock's time at each use, from the start. afterUse(n) runs under the slot lock once n uses
  // were seen.
  std::vector<int64_t> useTimes(const std::function<void()>& run, int64_t step,
                                const std::function<void(size_t)>& afterUse = {}) {
    SendQueue::gI().clear();
    const int64_t start = Clock::now();
    std::atomic<bool> done{false};
    std::vector<int64_t> times;
    size_t seen = 0;
    auto note = [&] {
      locked(slot, [&] {
        const size_t before = seen;
        for (const size_t n = sent().size(); seen < n; ++seen)
          times.push_back(Clock::now() - start);
        if (seen > before && afterUse) afterUse(seen);
      });
    };
    SlotUnlock unlock;
    uint64_t waits = clock->waitsStarted();
    std::thread t([&] {
      SlotBinding bind(slot);
      run();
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
  // The typed-quantity opener at the slot's open speed.
  std::vector<int64_t> counted(const std::shared_ptr<Item>& item, int quantity,
                               const std::function<void(size_t)>& afterUse = {}) {
    return useTimes([&] { Auto_MoSL(item, quantity).run(); },
                    std::max<int64_t>(Auto_MoSL::openSpeed(), 0), afterUse);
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
    EXPECT_EQ(counted(item, r.quantity), r.times) << r.name;
  }
  // Another item takes the slot after the first use: the run ends there.
  Auto_MoSL::openSpeed() = 100;
  EXPECT_EQ(counted(item, 3, [](size_t) { bagItem(3, tmpl(701, 20, 0, true), 9); }),
            std::vector<int64_t>{0});
  // A full bag uses nothing.
  bagItem(3, tmpl(700, 20, 0, true), 9);
  fillBag(0);
  EXPECT_TRUE(counted(item, 3).empty());
}

TEST_F(OpenCountTest, AWholeStackIsUsed20MsApartWhileItsSlotHoldsIt) {
  struct Row {
    const char* name;
    int stack;
    bool replaced;  // another item takes the slot after the first use
    std::vector<int64_t> times;
  } rows[] = {
      {"a stack of 3", 3, false, {0, 20, 40}},
      {"a stack of 1", 1, false, {0}},
      {"another item in its slot", 3, true, {0}},
  };
  for (const Row& r : rows) {
    auto item = bagItem(3, tmpl(700, 20, 0, true), r.stack);
    auto swap = [&r](size_t) {
      if (r.replaced) bagItem(3, tmpl(701, 20, 0, true), 9);
    };
    EXPECT_EQ(useTimes([item] { AutoMoAll(item).run(); }, 20, swap), r.times) << r.name;
  }
  auto item = bagItem(3, tmpl(700, 20, 0, true), 3);
  fillBag(0);
  EXPECT_TRUE(useTimes([item] { AutoMoAll(item).run(); }, 20).empty()) << "a full bag";
}

}  // namespace
}  // namespace qel::test
