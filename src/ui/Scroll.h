#pragma once
// The list scroller behind the item lists and grids: a painter describes the viewport and the
// list (setStyle), clips and translates the drawing context to it (setClip) and draws its items
// at their unscrolled positions; once per frame the owner feeds the pointer (updateKey, or a
// fixed-axis form) and advances the animation (updatecm).
//
//   scroll.setStyle(rows, 20, x, y, w, h, true, 1);  // every paint: limits follow the list
//   scroll.setClip(g);                               // then draw item i at y + 20 * i
//   ScrollResult r = scroll.updateKey();             // per frame
//   if (r.isFinish) choose(r.selected);
//   scroll.updatecm();                               // per frame
//
// Dragging follows the pointer (at half speed beyond the ends), a flick flings the list, a tap
// or a still hold of six frames selects the item under the pointer. Game pixels; offsets move
// the content left / up.
#include <array>
#include <memory>

#include "ui/ScrollResult.h"

namespace qel {

class mGraphics;
class Scroll;

// The slot's shared scroller (Scroll::gI()).
struct ScrollState {
  std::shared_ptr<Scroll> me;
};

// The list scroller behind the item lists and grids.
class Scroll {
 public:
  // The slot's shared instance; nothing drives it, so its offsets stay 0.
  static Scroll& gI();

  int xPos = 0, yPos = 0, width = 0, height = 0;  // the viewport
  int ITEM_SIZE = 0;                              // one item along the axis (and across, in grids)
  int ITEM_PER_LINE = 0;                          // items per row of a vertical grid
  bool styleUPDOWN = true;                        // vertical list; false: horizontal
  int cmx = 0, cmy = 0;                           // current offsets
  int cmtoX = 0, cmtoY = 0;                       // target offsets
  int cmdx = 0, cmdy = 0;                         // easing remainders, sixteenths of a pixel
  int cmxLim = 0, cmyLim = 0;                     // largest targets, never negative
  int cmRun = 0;                                  // fling speed, hundredths of a pixel per frame
  int selectedItem = 0;                           // -1 for none
  bool pointerIsDowning = false;                  // a press began in the viewport and goes on
  bool isDownWhenRunning = false;                 // that press began during a fling
  int pointerDownTime = 0;                        // frames of the press
  int pointerDownFirstX = 0;                      // axis coordinate of the press; -1000 once used
  std::array<int, 3> pointerDownLastX{};  // axis coordinates of the last frames, newest first

  // n: items (rows, for a grid).
  void setStyle(int n, int itemSize, int x, int y, int w, int h, bool upDown, int perLine);
  // Clips to the viewport (height - 1), resets the translation and translates by the offsets.
  void setClip(mGraphics& g);
  void setClip(mGraphics& g, int x, int y, int w, int h);
  // Aims at centring the item at content position p.
  void moveTo(int p);
  // Per frame: the fling and the easing.
  void updatecm();
  // The pointer along the list's own axis, or along a fixed one.
  ScrollResult updateKey();
  ScrollResult updateKeyScrollUpDown();
  ScrollResult updateKeyScrollLeftRight();
  // Lets go of the press under way, whose release goes to what the press opened (a prompt, a
  // menu): the next press starts afresh, not as a drag from this one.
  void letGo();

 private:
  ScrollResult pointer(bool vertical);
  // The item under the pointer with the given offset along the axis; -1 without an item size.
  int itemAt(bool vertical, int offset) const;
};

}  // namespace qel
