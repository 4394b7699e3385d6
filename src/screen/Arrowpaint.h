#pragma once
// The look of one kind of arrow (record "xq_arrow"): small-image ids of the arrow pointing
// straight right, between straight and diagonal, and diagonally up and right.
#include <array>

namespace qel {

class Arrowpaint {
 public:
  std::array<int, 3> imgId{};
};

}  // namespace qel
