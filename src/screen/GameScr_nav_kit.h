#pragma once
// Small helpers of the in-game screen's window navigation files: the key and pointer state of
// the bound slot's canvas, the list views and the wraps.
#include <memory>
#include <optional>

namespace qel {

class Scroll;

namespace nav {

// Key indices of the arrows.
constexpr int kUp = 2, kLeft = 4, kFire = 5, kRight = 6, kDown = 8;

// Whether the key of that index was pressed this frame.
bool pressed(int key);
void clearKeys();
void clearHolds();
void consumeRelease();
// The holds and the keys cleared and the release consumed.
void clearInput();
// A dialog is open; the popup menu is shown.
bool dialogOpen();
bool menuShown();
// The pointer is down or just released inside the box, edges included.
bool inside(int x0, int y0, int x1, int y1);
// As inside, for a press that has not moved and has just been released.
bool tapped(int x0, int y0, int x1, int y1);
// A pick on the view (its pointer update reported a press on an item or a choice): the picked
// index (which may be -1); none without a pick or a view.
std::optional<int> pick(const std::shared_ptr<Scroll>& view);
// Every position, target and limit of the view back to 0.
void resetView(const std::shared_ptr<Scroll>& view);
// Scrolls the view to row r (r times its item size).
void scrollTo(const std::shared_ptr<Scroll>& view, int r);
// v stepped past either end of 0 .. n - 1 comes back at the other end: below 0 it is n - 1, at
// n or more 0.
int wrap(int v, int n);
// Up and down pressed this frame step the row, wrapping over 0 .. n - 1; true when one did.
bool wrapRowKeys(int& row, int n);
// Up and down over the rows of a list under a title: up on row 0 goes back a focus level (row
// -1), down wraps from n - 1 to 0. True when one acted.
bool listRowKeys(int& row, int& title, int n);
// The arrows over a grid of n cells, `columns` a row: left and right step and wrap, down moves
// a row while it stays inside, up on the first row leaves the grid (title 0, select 0) and
// moves a row up elsewhere. True when a key acted.
bool gridKeys(int& select, int& title, int n, int columns);
// v kept within 0 .. n - 1 (0 for n below 1).
int clamp(int v, int n);

}  // namespace nav

}  // namespace qel
