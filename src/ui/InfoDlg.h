#pragma once
// InfoDlg serves two purposes.
//
// Its class-level fields (one set per slot, InfoDlg::st()) are the small info box at the top
// centre of the in-game screen: the map banner and the busy box. Callers write the fields
// directly, in one of three ways:
//   busy box:   isShow true, title a text, subtitle empty, delay 5000, isLock true
//   map banner: isShow true, title the map name, subtitle "<zone label> <zone>", delay 30
//   hide:       InfoDlg::hide()
// The canvas counts `delay` down every frame (hiding the box when it runs out) and paints it.
//
// Each instance is the touch direction pad of the in-game screen: update() turns a drag that
// starts in the bottom-left quarter into the key-state entries of the arrow keys.
#include <string>

namespace qel {

class mGraphics;

// The info box's fields, one set per slot (InfoDlg::st()).
struct InfoDlgState {
  bool isShow = false;   // the box is up
  bool isLock = false;   // busy box: spinner, the in-game screen ignores keys
  std::string title;     // main line
  std::string subtitle;  // second line, empty for none
  int delay = 0;         // frames left before the box hides itself; 0 = no countdown
};

// The info box's operations; an instance is the touch direction pad.
class InfoDlg {
 public:
  static constexpr int kBusyDelay = 5000;
  static constexpr int kBannerDelay = 30;

  static InfoDlgState& st();
  // Hides the box at once: empty title, no subtitle, both flags off, no count-down.
  static void hide();
  // Shows the busy box: the title, no subtitle, delay kBusyDelay, locked.
  static void showBusy(const std::string& title);
  // The info box (nothing while hidden, during the first ten frames of a busy box, or while the
  // in-game chat window is open).
  static void paint(mGraphics& g);

  // The direction pad; positions in game pixels.
  int centerX = 0, centerY = 0;  // (50, h - 50) once used
  int knobX = 0, knobY = 0;      // where the knob is drawn
  int pressX = 0, pressY = 0;    // where the current press began
  int edgeX = 0, edgeY = 0;      // the last knob position on the rim
  int radius = 28;               // knob travel
  int distance = 0;              // length of (dx, dy)
  int dx = 0, dy = 0;            // pointer minus centre
  int angle = 0;                 // direction of (dx, dy), degrees, 0 along +x, 90 down
  bool active = false;           // a drag is being followed

  // Per frame while the pad is in use.
  void update();
  // Releases the pad's direction keys (held entries 1, 2, 3, 4 and 6).
  void releaseDirectionKeys();
  // Whether the pad may press a direction now: always while the own character jumps, otherwise
  // not after a diagonal jerk of the pointer (3 pixels or more on both axes) between the last
  // three pointer positions.
  bool canPressDirection();
  // The key index the pad presses for an angle: 6 right, 3 up-right, 2 up, 1 up-left, 4 left.
  static int directionKey(int angle);
};

}  // namespace qel
