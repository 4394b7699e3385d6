#pragma once
// What the pre-game screens share: the scrolling scenic background behind them and the geometry
// of their centred popups.
//
// Showing a pre-game screen loads the background type drawn last (type 0 after type 2), makes
// the screen current, drops the in-game screen, draws the type of the next pre-game screen and
// places the camera; every frame moves the camera on by one pixel.
#include <cstdint>

namespace qel {

class mGraphics;
class mScreen;

// The pre-game screens' scrolling background and popup geometry.
class PreGameBackdrop {
 public:
  // A centred pre-game popup (game pixels).
  struct Popup {
    int x = 0, y = 0, w = 0, h = 0;
  };

  // The background of the type drawn last (GameCanvas.loadBG).
  static void load();
  // Run once the screen is current: the in-game screen is dropped, the next type is drawn and
  // the camera is placed over the whole canvas at x 100.
  static void prepareNext();
  // A pre-game screen shown: load(), the screen made current (mScreen::switchToMe), prepareNext().
  static void show(mScreen& screen);
  // The type for the next pre-game screen at time ms: ms mod 9, with 5 and 6 taken as 4.
  static int nextType(int64_t ms);
  // TileMap.bgID = nextType(now); the camera over the whole canvas at x 100.
  static void drawNextType();
  // The per-frame camera step: x + 1, back to 100 once past 3 x canvas width + 100.
  static void scroll();
  // The canvas filled black and the scenic background over it.
  static void paint(mGraphics& g);

  // 170 x height, or 126 x 160 on a canvas 128 wide or under 209 high; centred, and 10 pixels
  // higher on a canvas under 251 high.
  static Popup popup(int height);
  // A screen's popupX, popupY, popupW and popupH set to popup(height).
  template <class Screen>
  static void placePopup(Screen& screen, int height) {
    Popup p = popup(height);
    screen.popupX = p.x;
    screen.popupY = p.y;
    screen.popupW = p.w;
    screen.popupH = p.h;
  }
};

}  // namespace qel
