#pragma once
// The window navigation's test slot: the dispatcher's slot with a 320 x 240 canvas, the
// in-game screen's soft keys empty, keys pressed and pointer taps as the canvas records them,
// the soft keys read back as caption and id, and requests compared with the ones the service
// itself queues.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "handlers/HandlerTestSupport.h"
#include "net/service/Service.h"
#include "screen/GameScr_nav_kit.h"
#include "ui/Scroll.h"

namespace qel::test {

// A soft key as caption and action id; ("-", 0) for none.
using Key = std::pair<std::string, int>;

inline Key keyOf(const std::shared_ptr<Command>& c) {
  return c ? Key{c->caption, c->idAction} : Key{"-", 0};
}

// A request as its command and payload bytes.
inline Sent request(int command, std::initializer_list<int> payload) {
  peer::Buf out;
  for (int b : payload) out.push_back(static_cast<uint8_t>(b));
  return Sent{command, out};
}

class NavTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    setCanvasSize(320, 240);
    auto& s = scr();
    s.gW = 320;
    s.gW2 = 160;
    s.gH2 = 120;
    screen().left.reset();
    screen().center.reset();
    screen().right.reset();
    me().charID = 1;
    me().cName = "Tôi";
  }
  static GameScr& screen() { return GameScr::gI(); }
  static void press(int key) { GameCanvas::st().keyPressedz.at(static_cast<size_t>(key)) = true; }
  // A still press at (x, y), going on (down) or just released.
  static void pointerAt(int x, int y, bool down) {
    auto& c = GameCanvas::st();
    c.px = c.pxLast = x;
    c.py = c.pyLast = y;
    c.isPointerDown = down;
    c.isPointerClick = true;
    c.isPointerJustRelease = !down;
  }
  static void tap(int x, int y) { pointerAt(x, y, false); }
  static void pointerDown(int x, int y) { pointerAt(x, y, true); }
  // A list view at (0, 0), 300 x 200, rows of 20 pixels.
  static void placeList(const std::shared_ptr<Scroll>& view) {
    view->xPos = view->yPos = 0;
    view->width = 300;
    view->height = 200;
    view->ITEM_SIZE = 20;
    view->ITEM_PER_LINE = 0;
    view->styleUPDOWN = true;
  }
  // A still press on row `row` of a placed list and its release, one step each.
  static void pickRow(int row, const std::function<void()>& step) {
    pointerDown(10, row * 20 + 5);
    step();
    tap(10, row * 20 + 5);
    step();
  }
  static bool released() { return GameCanvas::st().isPointerJustRelease; }
  static bool anyKey() {
    for (bool k : GameCanvas::st().keyPressedz)
      if (k) return true;
    return false;
  }
};

}  // namespace qel::test
