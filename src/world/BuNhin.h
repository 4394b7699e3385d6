#pragma once
// A training dummy of the current map.
//
// Minimal form for the dispatcher.
#include <cstdint>
#include <string>

namespace qel {

class BuNhin {
 public:
  BuNhin(std::string name, int16_t x, int16_t y) : name(std::move(name)), x(x), y(y) {}
  std::string name;
  int16_t x = 0, y = 0;
  bool isInjure = false;
};

}  // namespace qel
