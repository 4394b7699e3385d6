#pragma once
// The pictures of one arrow: three small-image ids, chosen by the flight direction.
#include <array>

namespace qel {

// The pictures of one arrow.
class Arrowpaint {
 public:
  std::array<int, 3> imgId{};
};

}  // namespace qel
