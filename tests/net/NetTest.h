#pragma once
// Helpers of the network tests.
#include <initializer_list>

#include "platform/Text.h"

namespace qel::test {

// Bytes from small integers (0x80 to 0xFF become their signed values).
inline Bytes B(std::initializer_list<int> v) {
  Bytes b;
  for (int x : v) b.push_back(static_cast<int8_t>(x));
  return b;
}

}  // namespace qel::test
