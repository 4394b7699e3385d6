#include "autoplay/CodePhu.h"

#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "platform/Slot.h"
#include "platform/Text.h"
#include "render/mGraphics.h"
#include "ui/mResources.h"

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

void CodePhu::fieldAA(const std::string& notice) {
  if (!endsWith(notice, mResources::t().gameMJ)) return;
  Service::gI().addFriend(notice.substr(0, notice.find(' ')));
}

}  // namespace qel
