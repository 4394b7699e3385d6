/*
 * Keeps the scenery behind the pre-game screens in two values of the slot's state: TileMap's bgID,
 * the background type, and GameScr's cmx, the camera that scroll moves each frame. load must run
 * before prepareNext, which overwrites bgID with the type for the following screen.
 */
#include "ui/PreGameBackdrop.h"

#include "host/GameCanvas.h"
#include "host/mScreen.h"
#include "platform/Clock.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "world/TileMap.h"

namespace qel {

void PreGameBackdrop::load() {
  const auto& c = GameCanvas::st();
  GameCanvas::loadBG(c.typeBg == 2 ? 0 : TileMap::st().bgID);
}

void PreGameBackdrop::prepareNext() {
  GameScr::st().instance.reset();
  drawNextType();
}

void PreGameBackdrop::show(mScreen& screen) {
  load();
  screen.mScreen::switchToMe();
  prepareNext();
}

int PreGameBackdrop::nextType(int64_t ms) {
  int type = static_cast<int>(ms % 9);
  // The remainder keeps the sign of ms, so ms = -1 gives -1, which becomes 8 here.
  if (type < 0) type += 9;
  return type == 5 || type == 6 ? 4 : type;
}

void PreGameBackdrop::drawNextType() {
  TileMap::st().bgID = nextType(Clock::now());
  GameScr::loadCamera(true);
  GameScr::st().cmx = 100;
}

void PreGameBackdrop::scroll() {
  auto& s = GameScr::st();
  // On a canvas 320 wide cmx climbs to 1060, and the step to 1061 puts it back to 100.
  if (++s.cmx > 3 * GameCanvas::st().w + 100) s.cmx = 100;
}

void PreGameBackdrop::paint(mGraphics& g) {
  const auto& c = GameCanvas::st();
  g.setColor(0x000000);
  g.fillRect(0, 0, c.w, c.h);
  GameCanvas::paintBGGameScr(g);
}

PreGameBackdrop::Popup PreGameBackdrop::popup(int height) {
  const auto& c = GameCanvas::st();
  Popup p;
  bool small = c.w == 128 || c.h < 209;
  p.w = small ? 126 : 170;
  p.h = small ? 160 : height;
  p.x = c.w / 2 - p.w / 2;
  p.y = c.h / 2 - p.h / 2;
  if (c.h < 251) p.y -= 10;
  return p;
}

}  // namespace qel
