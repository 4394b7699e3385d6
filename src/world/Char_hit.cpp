// A monster's hit on a character. Least form until the hit display lands.
#include <algorithm>
#include <cstdint>

#include "world/Char.h"

namespace qel {

void Char::gameAA(int dame, int dameMp, bool, int) {
  auto lowered = [](int v, int by) {
    return static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(v) - by, 0, INT32_MAX));
  };
  cHP = lowered(cHP, dame);
  cMP = lowered(cMP, dameMp);
}

}  // namespace qel
