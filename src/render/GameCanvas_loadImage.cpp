/*
 * Loads images from the directory of the current zoom level.
 */
#include "host/GameCanvas.h"
#include "platform/GameError.h"
#include "render/Display.h"
#include "render/Image.h"

namespace qel {

std::shared_ptr<Image> GameCanvas::loadImage(const std::string& path) {
  std::shared_ptr<Image> img;
  // At zoom 2, "/a.png" becomes "/x2/a.png"; path brings its own leading slash.
  guard("GameCanvas.loadImage",
        [&] { img = Image::_createImage("/x" + std::to_string(Display::zoomLevel()) + path); });
  return img;
}

}  // namespace qel
