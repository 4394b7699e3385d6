// The reset of a drawing context to the canvas: the translation kept below one zoom step, the
// clip the whole canvas.
#include "host/GameCanvas.h"
#include "platform/GameError.h"
#include "platform/Res.h"
#include "render/Display.h"
#include "render/mGraphics.h"

namespace qel {

void Res::resetTranslateAndClip(mGraphics& mg) {
  Graphics& g = need(mg.graphics, "mGraphics without a drawing context");
  int z = Display::zoomLevel();
  g.translateX -= (g.translateX / z) * z;
  g.translateY -= (g.translateY / z) * z;
  g.isTranslate = g.translateX != 0 || g.translateY != 0;
  const GameCanvasState& canvas = GameCanvas::st();
  g.clipTX = g.translateX;
  g.clipTY = g.translateY;
  g.clipX = 0;
  g.clipY = 0;
  g.clipW = canvas.w * z;
  g.clipH = canvas.h * z;
  g.isClip = true;
}

}  // namespace qel
