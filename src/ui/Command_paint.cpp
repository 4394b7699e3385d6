// A soft key's paint: its own picture centred on its place, or its caption on the in-game
// screen's button picture (the focused one while it has the focus).
#include "render/Image.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "ui/Command.h"

namespace qel {

void Command::paint(mGraphics& g) {
  if (img) {
    g.drawImage(img, x + img->getWidth() / 2, y + img->getHeight() / 2, 3);
    return;
  }
  if (caption.empty()) return;
  const GameScrState& scr = GameScr::st();
  g.drawImage(isFocus ? scr.imgLbtnFocus : scr.imgLbtn, x, y, 0);
  mFont::tahoma_7b_yellow().drawString(g, caption, x + 36, y + 6, 2);
}

}  // namespace qel
