#pragma once
// A decoration of the current map, placed on a cell.
#include <cstdint>

namespace qel {

class ItemTree {
 public:
  // At x = 24 * column + 12, y = 24 * row + 27 map pixels.
  ItemTree(int column, int row) : xTree(24 * column + 12), yTree(24 * row + 27) {}
  int idTree = 0;  // picture id
  int xTree = 0, yTree = 0;
};

}  // namespace qel
