// A soft key's paint: its own picture centred on its place, or its caption on the in-game
// screen's button picture (the focused one while it has the focus).
#include "render/Image.h"
#include "render/mGraphics.h"
#include "ui/Command.h"
#include "ui/Paint.h"

namespace qel {

void Command::paint(mGraphics& g) {
  if (img) {
    g.drawImage(img, x + img->getWidth() / 2, y + img->getHeight() / 2, Graphics::kCentre);
    return;
  }
  if (caption.empty()) return;
  Paint::paintKey(g, caption, isFocus, x, y);
}

}  // namespace qel
