/*
 * Passes window input and frames on to the canvas of the bound slot. Keys go through GameCanvas's
 * own handlers, while the pointer handlers divide the coordinates by zoomLevel and write straight
 * into GameCanvas::st(). A press sets the anchor pxLast, pyLast, drags are measured against it,
 * and a release leaves isPointerClick as the drags left it.
 */
#include "host/MotherCanvas.h"

#include <cstdlib>

#include "host/GameCanvas.h"
#include "host/QEL.h"
#include "host/mScreen.h"
#include "platform/Clock.h"
#include "platform/GameError.h"
#include "platform/Slot.h"
#include "render/Image.h"

namespace qel {

MotherCanvasState& MotherCanvas::st() {
  return Slot::current().state<MotherCanvasState>();
}

MotherCanvas& MotherCanvas::gI() {
  auto& s = st();
  if (!s.instance) s.instance = std::make_shared<MotherCanvas>();
  return *s.instance;
}

void MotherCanvas::keyPressed(int keyCode) {
  auto& c = GameCanvas::st();
  struct WindowKey {
    bool& flag;
    // Clears the flag on every way out, an exception from GameCanvas::keyPressed included.
    ~WindowKey() { flag = false; }
  } mark{c.isWindowKey};
  c.isWindowKey = true;
  GameCanvas::keyPressed(keyCode);
}

void MotherCanvas::keyReleased(int keyCode) {
  GameCanvas::keyReleased(keyCode);
}

void MotherCanvas::charTyped(char32_t codePoint) {
  GameCanvas::charTyped(codePoint);
}

void MotherCanvas::paint(Graphics& g) {
  need(tCanvas, "slot without a canvas").paint(g);
}

void MotherCanvas::update() {
  guard("MotherCanvas.update", [&] {
    // The local shared_ptr keeps the canvas alive until its update returns, even if tCanvas is
    // replaced meanwhile.
    if (std::shared_ptr<GameCanvas> c = tCanvas) c->update();
  });
}

void MotherCanvas::pointerPressed(int x, int y) {
  x = idiv(x, zoomLevel);
  y = idiv(y, zoomLevel);
  auto& c = GameCanvas::st();
  c.keyPressedz.fill(false);
  c.isPointerJustRelease = false;
  c.keyHold.fill(false);
  c.isPointerDown = true;
  c.isPointerClick = true;
  ++c.pointerPresses;
  c.pointerHeld = true;
  c.lastTimePress = Clock::now();
  c.pxLast = c.px = x;
  c.pyLast = c.py = y;
}

void MotherCanvas::pointerReleased(int x, int y) {
  x = idiv(x, zoomLevel);
  y = idiv(y, zoomLevel);
  auto& c = GameCanvas::st();
  c.isPointerDown = false;
  c.isPointerJustRelease = true;
  c.pointerHeld = false;
  QEL::isDragDoiTab = false;
  mScreen::st().keyTouch = -1;
  c.px = x;
  c.py = y;
}

void MotherCanvas::pointerDragged(int x, int y) {
  x = idiv(x, zoomLevel);
  y = idiv(y, zoomLevel);
  auto& c = GameCanvas::st();
  // The slot-tab handle follows a drag that starts on it.
  if ((c.isPointerDown || c.isPointerJustRelease) && GameCanvas::onTabHandle(c.px, c.py)) {
    int iw = c.imgDoiTab ? c.imgDoiTab->getWidth() : 0;
    int ih = c.imgDoiTab ? c.imgDoiTab->getHeight() : 0;
    int hx = QEL::pxImgDoiTab, hy = QEL::pyImgDoiTab;
    // px and py still hold the previous position here, so the handle moves by this step alone:
    // from 50 to 53 is 3.
    int dx = x - c.px, dy = y - c.py;
    if (dx != 0 || dy != 0) {
      hx += dx;
      hy += dy;
      QEL::isDragDoiTab = true;
      if (hx < 0) hx = 0;
      if (hy < 0) hy = 0;
      // With c.w 320 and iw 20, an hx of 310 becomes 300.
      if (hx + iw > c.w) hx = c.w - iw;
      if (hy + ih > c.h) hy = c.h - ih;
      QEL::pxImgDoiTab = hx;
      QEL::pyImgDoiTab = hy;
    }
  }
  // Measured from the press, not the last step, so slow drags count too; moving back does not
  // restore the click.
  if (std::abs(x - c.pxLast) >= kClickSlop || std::abs(y - c.pyLast) >= kClickSlop)
    c.isPointerClick = false;
  c.px = x;
  c.py = y;
  c.curPos = (c.curPos + 1) % static_cast<int>(c.arrPos.size());
  c.arrPos[static_cast<size_t>(c.curPos)] = Position{x, y};
}

}  // namespace qel
