#pragma once
// One row of the market list: the offered item, its seller, price and time left.
#include <cstdint>
#include <memory>
#include <string>

namespace qel {

class Item;

// One row of the market list.
class ItemStands {
 public:
  // Seconds left at the wall-clock time nowMs: timeEnd less the whole seconds since the list
  // came.
  int64_t timeLeft(int64_t nowMs) const;

  std::shared_ptr<Item> item;
  std::string seller;
  int price = 0;
  int timeEnd = 0;    // seconds the offer had left when the list came
  int timeStart = 0;  // when the list came, whole seconds since 1970-01-01 UTC
};

}  // namespace qel
