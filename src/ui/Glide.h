#pragma once
// The motion shared by the list scroller and the menu strips: a fling that moves the target and
// slows down by a tenth per frame, and an easing that covers a quarter of the remaining distance
// per frame with the fraction carried in sixteenths of a pixel.
namespace qel::glide {

// A target clamped to 0 .. lim (lim is never negative).
inline int clamp(int v, int lim) {
  if (v > lim) v = lim;
  return v < 0 ? 0 : v;
}

// One fling step: the target moves by run / 100; past an end it stops there, otherwise the
// offset jumps along. Then the speed decays; below one pixel per frame the fling ends.
inline void fling(int& run, int& target, int& offset, int lim) {
  target += run / 100;
  if (target < 0)
    target = 0;
  else if (target > lim)
    target = lim;
  else
    offset = target;
  run = run * 9 / 10;
  if (run >= -99 && run <= 99) run = 0;
}

// One easing step of offset toward target.
inline void ease(int& offset, int target, int& remainder) {
  remainder += (target - offset) * 4;
  offset += remainder >> 4;
  remainder &= 15;
}

// The fling speed of a flick that moved `moved` pixels over the last frames: against the
// movement (the offset grows as the content goes the other way), 0 for 10 pixels or less.
inline int flick(int moved) {
  return moved > 10 ? -1000 : moved < -10 ? 1000 : 0;
}

}  // namespace qel::glide
