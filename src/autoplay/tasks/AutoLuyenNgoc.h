#pragma once
// The gem-refining routine: not a task of its own, the worker runs one step of it each pass
// while the gem-refining switch is on. A step feeds one level-1 gem of the bag into the chosen
// gem (command 124, no wait), at most once per 200 ms, until the gem reaches the target level,
// and asks for the details of the gem of the current mode at most once per 2,000 ms. The status
// line asks nothing of the server. The step runs on the worker, the status line on the window
// thread, both under the slot lock.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace qel {

class Item;

// The gem-refining routine.
class AutoLuyenNgoc {
 public:
  static constexpr int kStepMs = 200;
  static constexpr int kDetailsMs = 2'000;

  AutoLuyenNgoc();

  // One step of the refining.
  void doAuto();
  // The bag's highest gem below +10 (equal levels: the strictly greater option 104 wins), or none.
  static std::shared_ptr<Item> getNgocHighLevel();
  // The HUD's status line.
  std::string toString() const;

  int typeLuyen = 0;                    // 0: the gem in bag slot 1; 1: the highest gem in the bag
  int64_t delay = 0;                    // slot clock, ms: the earliest next step
  int levelLuyen = 2;                   // refining stops at this upgrade
  std::optional<int64_t> detailsAsked;  // slot clock, ms: the last details request

 private:
  std::shared_ptr<Item> modeGem() const;
};

}  // namespace qel
