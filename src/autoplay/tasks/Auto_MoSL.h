#pragma once
// Opening a typed number of a bag item: one use per the slot's open-speed setting, on a thread
// of its own bound to the slot. The time of a use is taken after its pause, so uses come about
// twice the setting apart.
#include <cstdint>
#include <memory>
#include <optional>

namespace qel {

class Item;

// Opens a typed number of a bag item.
class Auto_MoSL {
 public:
  Auto_MoSL(std::shared_ptr<Item> item, int quantity) : item_(std::move(item)), wanted_(quantity) {}
  // Takes the slot lock per step and sleeps on the slot clock without it; ends once the uses
  // are done, on a full or empty bag, once the item's bag slot holds no item of its template,
  // off the in-game screen or on the thread's stop.
  void run();
  // The slot's open-speed setting, in ms (100 at start; a negative value counts as 0).
  static int64_t& openSpeed();

 private:
  std::shared_ptr<Item> item_;
  std::optional<int64_t> lastUse_;  // slot clock, ms; none before the first use
  int done_ = 0, wanted_ = 0;
};

}  // namespace qel
