#pragma once
// Opening a whole stack: uses a bag item as many times as its stack holds, 20 ms apart, on a
// thread of its own bound to the slot, while its bag slot still holds an item of its template.
#include <memory>

namespace qel {

class Item;

// Opens a whole stack of a bag item.
class AutoMoAll {
 public:
  explicit AutoMoAll(std::shared_ptr<Item> item) : item_(std::move(item)) {}
  // Takes the slot lock per use and sleeps on the slot clock without it; ends on a full bag,
  // off the in-game screen or on the thread's stop.
  void run();
  // Whether the item's bag slot still holds an item of its template: a run stops once it does
  // not (the stack used up, another item in its place).
  static bool stillInBag(const Item& item);

 private:
  std::shared_ptr<Item> item_;
};

}  // namespace qel
