/*
 * Turns the key and pointer flags of the canvas into index changes for the window code. The
 * queries only read the flags, so a press stays visible to later handlers in the same pass until
 * clearInput drops it. The row and grid helpers change the caller's index through a reference and
 * keep no state of their own. Scrolling to the new row is a separate call to scrollTo.
 */
#include "screen/GameScr_nav_kit.h"

#include "host/GameCanvas.h"
#include "ui/Menu.h"
#include "ui/Scroll.h"

namespace qel::nav {

bool pressed(int key) {
  return GameCanvas::st().keyPressedz.at(static_cast<size_t>(key));
}

void clearKeys() {
  GameCanvas::st().keyPressedz.fill(false);
}

void clearHolds() {
  GameCanvas::st().keyHold.fill(false);
}

void consumeRelease() {
  GameCanvas::st().isPointerJustRelease = false;
}

void clearInput() {
  clearHolds();
  clearKeys();
  consumeRelease();
}

bool dialogOpen() {
  return GameCanvas::st().currentDialog != nullptr;
}

bool menuShown() {
  const auto& m = GameCanvas::st().menu;
  return m && m->showMenu;
}

bool inside(int x0, int y0, int x1, int y1) {
  const auto& c = GameCanvas::st();
  return (c.isPointerDown || c.isPointerJustRelease) && x0 <= c.px && c.px <= x1 && y0 <= c.py &&
         c.py <= y1;
}

bool tapped(int x0, int y0, int x1, int y1) {
  const auto& c = GameCanvas::st();
  // inside also accepts a pointer that is still down, so the release has to be tested here as
  // well.
  return c.isPointerJustRelease && c.isPointerClick && inside(x0, y0, x1, y1);
}

std::optional<int> pick(const std::shared_ptr<Scroll>& view) {
  if (!view) return std::nullopt;
  const ScrollResult r = view->updateKey();
  // A held press counts as a pick too, so one touch can be reported on several passes; callers
  // compare the index with their own before they rebuild anything.
  if (!r.isDowning && !r.isFinish) return std::nullopt;
  return r.selected;
}

void resetView(const std::shared_ptr<Scroll>& view) {
  if (!view) return;
  Scroll& s = *view;
  s.cmx = s.cmy = s.cmtoX = s.cmtoY = s.cmdx = s.cmdy = s.cmRun = 0;
  s.cmxLim = s.cmyLim = 0;
}

void scrollTo(const std::shared_ptr<Scroll>& view, int r) {
  if (view) view->moveTo(r * view->ITEM_SIZE);
}

int wrap(int v, int n) {
  if (v < 0) return n - 1;
  if (v >= n) return 0;
  return v;
}

bool wrapRowKeys(int& row, int n) {
  const bool up = pressed(kUp), down = pressed(kDown);
  // With both keys pressed the steps cancel out: row 0 of 5 goes to 4 and back to 0, and the
  // result is still true.
  if (up) row = row - 1 < 0 ? n - 1 : row - 1;
  if (down) row = row + 1 >= n ? 0 : row + 1;
  return up || down;
}

bool listRowKeys(int& row, int& title, int n) {
  if (pressed(kUp)) {
    if (row == 0) {
      --title;
      row = -1;
    } else {
      --row;
    }
    return true;
  }
  if (!pressed(kDown)) return false;
  row = row + 1 >= n ? 0 : row + 1;
  return true;
}

bool gridKeys(int& select, int& title, int n, int columns) {
  if (pressed(kLeft)) {
    select = wrap(select - 1, n);
  } else if (pressed(kRight)) {
    select = wrap(select + 1, n);
  } else if (pressed(kDown)) {
    if (select + columns < n) select += columns;
  } else if (pressed(kUp)) {
    if (select < columns) {
      title = 0;
      select = 0;
    } else {
      select -= columns;
    }
  } else {
    return false;
  }
  return true;
}

int clamp(int v, int n) {
  // The upper bound goes first so that an empty range ends at 0: v 3 with n 0 becomes -1, then 0.
  if (v > n - 1) v = n - 1;
  return v < 0 ? 0 : v;
}

}  // namespace qel::nav
