/*
 * Draws a map decoration, looking its picture up in TileMap's table by the decimal text of idTree
 * at each paint, so that the tree itself holds no image.
 */
#include "world/ItemTree.h"

#include <string>

#include "host/GameCanvas.h"
#include "render/Graphics.h"
#include "render/mGraphics.h"
#include "world/TileMap.h"

namespace qel {

std::shared_ptr<Image> ItemTree::treeImage() const {
  return TileMap::st().itemMap.get(std::to_string(idTree));
}

void ItemTree::paint(mGraphics& g) const {
  if (GameCanvas::st().lowGraphic) return;
  if (std::shared_ptr<Image> img = treeImage())
    g.drawImage(img, xTree, yTree, Graphics::kBottomCentre);
}

}  // namespace qel
