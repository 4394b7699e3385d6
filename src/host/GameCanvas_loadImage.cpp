/*
 * Loads a picture by its path through Image::forZoom.
 */
#include "host/GameCanvas.h"
#include "render/Image.h"

namespace qel {

std::shared_ptr<Image> GameCanvas::loadImage(const std::string& path) {
  return Image::forZoom(path);
}

}  // namespace qel
