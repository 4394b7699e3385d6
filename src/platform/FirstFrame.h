#pragma once
// The process's first frame, which work it does not need waits for: loading libcurl's tree of
// libraries at the same moment would compete with it for the processors and the dynamic loader.
// Nothing waits in a process that shows no window.
#include <atomic>
#include <cstdint>

namespace qel {

// The first frame of the process.
class FirstFrame {
 public:
  // The most a wait holds when the first frame is late (real time).
  static constexpr int64_t kMostWaitMs = 1000;

  // A window is about to show the first frame: waits hold from now until passed(). Once passed,
  // it stays passed.
  static void expect();
  // The first frame is on the screen, or none will be (the window went first): waits end, and
  // later ones return at once.
  static void passed();
  // While a first frame is expected and not passed, waits for it: at most timeoutMs of real time
  // (not the process Clock), and no longer once *cancelled reads true. Returns at once otherwise.
  static void wait(int64_t timeoutMs = kMostWaitMs, const std::atomic<bool>* cancelled = nullptr);
};

}  // namespace qel
