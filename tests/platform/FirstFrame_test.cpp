#include "platform/FirstFrame.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace qel {
namespace {

double waitedMs(int64_t timeoutMs, const std::atomic<bool>* cancelled = nullptr) {
  auto t0 = std::chrono::steady_clock::now();
  FirstFrame::wait(timeoutMs, cancelled);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Runs the gate through its states in this process; the exit code names the first step that
// failed.
[[noreturn]] void sequence() {
  // Nothing expected: no wait, however long it may be.
  if (waitedMs(60'000) > 30'000) std::_Exit(1);
  FirstFrame::expect();
  // Expected: held for the whole time out.
  if (waitedMs(100) < 100) std::_Exit(2);
  // A cancel ends it.
  std::atomic<bool> cancelled{false};
  std::thread canceller([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    cancelled = true;
  });
  double ms = waitedMs(60'000, &cancelled);
  canceller.join();
  if (ms > 30'000 || ms < 50) std::_Exit(3);
  // The first frame ends it, for a wait under way and every later one.
  std::atomic<bool> shown{false};
  std::thread window([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    shown = true;
    FirstFrame::passed();
  });
  ms = waitedMs(60'000);
  window.join();
  if (ms > 30'000 || !shown) std::_Exit(4);
  FirstFrame::expect();
  if (waitedMs(60'000) > 30'000) std::_Exit(5);
  std::_Exit(0);
}

// The first frame is the process's own: the sequence runs in a process of its own.
TEST(FirstFrame, WaitsHoldFromExpectUntilPassedTheirTimeOrTheirCancel) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(sequence(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace qel
