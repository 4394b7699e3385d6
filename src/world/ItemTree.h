#pragma once
// A decoration of the current map, placed on a cell.
#include <cstdint>
#include <memory>

namespace qel {

class Image;
class mGraphics;

// A decoration of the current map.
class ItemTree {
 public:
  // At x = 24 * column + 12, y = 24 * row + 27 map pixels.
  ItemTree(int column, int row) : xTree(24 * column + 12), yTree(24 * row + 27) {}
  int idTree = 0;  // picture id
  int xTree = 0, yTree = 0;

  // Draws the picture with its bottom centre at (xTree, yTree); nothing in low graphics or
  // without a picture.
  void paint(mGraphics& g) const;
  // The picture of idTree in the map's decorations, or none.
  std::shared_ptr<Image> treeImage() const;
};

}  // namespace qel
