#pragma once
// A training dummy of the current map.
#include <cstdint>

namespace qel {

class BuNhin {
 public:
  int16_t x = 0, y = 0;
  bool isInjure = false;  // set when a dart hits it
};

}  // namespace qel
