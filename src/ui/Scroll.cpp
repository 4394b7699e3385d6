/*
 * Turns pointer movement into scroll offsets and item choices, and animates those offsets between
 * presses. setStyle works out how far the list can go, the pointer routine moves the current
 * offset and its target, and updatecm brings the two together by fling or easing once the press is
 * over. Both sides share the offsets, cmRun and pointerIsDowning, and both rely on the limits, so
 * setStyle has to come before them.
 */
#include "ui/Scroll.h"

#include <cstdlib>
#include <memory>

#include "host/GameCanvas.h"
#include "platform/Slot.h"
#include "render/mGraphics.h"
#include "ui/Glide.h"

namespace qel {

Scroll& Scroll::gI() {
  auto& s = Slot::current().state<ScrollState>();
  if (!s.me) s.me = std::make_shared<Scroll>();
  return *s.me;
}

// A limit is the content length minus the viewport: 10 rows of 20 in a height of 120 give cmyLim
// 80, and a list shorter than its viewport gives 0. The offsets themselves are left as they are.
void Scroll::setStyle(int n, int itemSize, int x, int y, int w, int h, bool upDown, int perLine) {
  ITEM_SIZE = itemSize;
  xPos = x;
  yPos = y;
  width = w;
  height = h;
  styleUPDOWN = upDown;
  ITEM_PER_LINE = perLine;
  if (upDown)
    cmyLim = n * itemSize - height;
  else
    cmxLim = n * itemSize - width;
  if (cmxLim < 0) cmxLim = 0;
  if (cmyLim < 0) cmyLim = 0;
}

void Scroll::setClip(mGraphics& g) {
  setClip(g, xPos, yPos, width, height);
}

void Scroll::setClip(mGraphics& g, int x, int y, int w, int h) {
  g.setClip(x, y, w, h - 1);
  g.translate(-g.getTranslateX(), -g.getTranslateY());
  g.translate(-cmx, -cmy);
}

void Scroll::moveTo(int p) {
  // Centring takes half the free space off p: with height 120 and item size 20, p = 100 aims at
  // 50.
  if (styleUPDOWN)
    cmtoY = glide::clamp(p - (height - ITEM_SIZE) / 2, cmyLim);
  else
    cmtoX = glide::clamp(p - (width - ITEM_SIZE) / 2, cmxLim);
}

void Scroll::updatecm() {
  if (cmRun != 0 && !pointerIsDowning) {
    if (styleUPDOWN)
      glide::fling(cmRun, cmtoY, cmy, cmyLim);
    else
      glide::fling(cmRun, cmtoX, cmx, cmxLim);
  }
  if (cmx != cmtoX && !pointerIsDowning) glide::ease(cmx, cmtoX, cmdx);
  if (cmy != cmtoY && !pointerIsDowning) glide::ease(cmy, cmtoY, cmdy);
}

ScrollResult Scroll::updateKey() {
  return pointer(styleUPDOWN);
}

ScrollResult Scroll::updateKeyScrollUpDown() {
  return pointer(true);
}

ScrollResult Scroll::updateKeyScrollLeftRight() {
  return pointer(false);
}

void Scroll::letGo() {
  pointerIsDowning = false;
  pointerDownTime = 0;
}

int Scroll::itemAt(bool vertical, int offset) const {
  if (ITEM_SIZE == 0) return -1;
  const auto& c = GameCanvas::st();
  if (!vertical) return (offset + c.px - xPos) / ITEM_SIZE;
  const int row = (offset + c.py - yPos) / ITEM_SIZE;
  // Item size 20 and 5 per line make row 2, column 3 item 13. The item count is not kept, so the
  // owner has to check the index against it.
  if (ITEM_PER_LINE >= 2) return (cmtoX + c.px - xPos) / ITEM_SIZE + row * ITEM_PER_LINE;
  return row;
}

ScrollResult Scroll::pointer(bool vertical) {
  auto& c = GameCanvas::st();
  const int a = vertical ? c.py : c.px;
  int& cm = vertical ? cmy : cmx;
  int& to = vertical ? cmtoY : cmtoX;
  const int lim = vertical ? cmyLim : cmxLim;
  bool finish = false;
  if (c.isPointerDown) {
    const bool inside =
        xPos <= c.px && c.px <= xPos + width && yPos <= c.py && c.py <= yPos + height;
    if (!pointerIsDowning && inside) {
      pointerDownLastX.fill(a);
      pointerDownFirstX = a;
      pointerIsDowning = true;
      selectedItem = -1;
      isDownWhenRunning = cmRun != 0;
      cmRun = 0;
    } else if (pointerIsDowning) {
      ++pointerDownTime;
      // The -1000 set here makes a hold select only once and keeps its release out of the tap case
      // below.
      if (pointerDownTime >= 6 && pointerDownFirstX == a && !isDownWhenRunning) {
        pointerDownFirstX = -1000;
        selectedItem = itemAt(vertical, to);
      }
      int d = a - pointerDownLastX[0];
      if (d != 0 && selectedItem != -1) selectedItem = -1;
      pointerDownLastX[2] = pointerDownLastX[1];
      pointerDownLastX[1] = pointerDownLastX[0];
      pointerDownLastX[0] = a;
      to = glide::clamp(to - d, lim);
      if (cm < 0 || cm > lim) d /= 2;
      cm -= d;
    }
  }
  // A release is taken only when its press began in the viewport; otherwise the flag stays set.
  if (c.isPointerJustRelease && pointerIsDowning) {
    const int d = a - pointerDownLastX[0];
    c.isPointerJustRelease = false;
    if (std::abs(d) < 20 && std::abs(a - pointerDownFirstX) < 20 && !isDownWhenRunning) {
      cmRun = 0;
      to = cm;
      pointerDownFirstX = -1000;
      selectedItem = itemAt(vertical, cm);
      pointerDownTime = 0;
      finish = true;
    } else if (selectedItem != -1 && pointerDownTime >= 6) {
      pointerDownTime = 0;
      finish = true;
    } else if (selectedItem == -1 && !isDownWhenRunning) {
      if (cm < 0) {
        to = 0;
      } else if (cm > lim) {
        to = lim;
      } else {
        cmRun = glide::flick(a - pointerDownLastX[2]);
      }
    }
    pointerIsDowning = false;
    pointerDownTime = 0;
  }
  ScrollResult r;
  r.selected = selectedItem;
  r.isDowning = pointerIsDowning;
  r.isFinish = finish;
  return r;
}

}  // namespace qel
