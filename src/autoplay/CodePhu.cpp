#include "autoplay/CodePhu.h"

#include "host/GameCanvas.h"
#include "platform/Slot.h"
#include "render/mGraphics.h"

namespace qel {

CodePhuState& CodePhu::st() {
  return Slot::current().state<CodePhuState>();
}

bool CodePhu::fieldAA(mGraphics& g) {
  int colour = st().aBackgroundColor;
  if (colour == -1) return false;
  const GameCanvasState& c = GameCanvas::st();
  g.setColor(colour);
  g.fillRect(0, 0, c.w, c.h);
  return true;
}

}  // namespace qel
