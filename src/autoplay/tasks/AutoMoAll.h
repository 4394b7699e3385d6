#pragma once
// Opening a whole stack: uses a bag item as many times as its stack holds, 20 ms apart, on a
// thread of its own bound to the slot.
#include <memory>

namespace qel {

class Item;

class AutoMoAll {
 public:
  explicit AutoMoAll(std::shared_ptr<Item> item) : item_(std::move(item)) {}
  // Takes the slot lock per use and sleeps on the slot clock without it; ends on a full bag,
  // off the in-game screen or on the thread's stop.
  void run();

 private:
  std::shared_ptr<Item> item_;
};

}  // namespace qel
