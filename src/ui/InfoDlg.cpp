/*
 * Holds two separate things: the small box at the top with a title or a busy sign, and an
 * on-screen joystick that feeds the direction keys. The box is driven by the slot state that
 * showBusy and hide set and paint reads. The joystick's update turns the pointer's offset from the
 * centre into an angle, and the angle into one held key.
 */
#include "ui/InfoDlg.h"

#include <cstdlib>

#include "host/GameCanvas.h"
#include "platform/Log.h"
#include "platform/Res.h"
#include "platform/Slot.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "ui/Paint.h"
#include "world/Char.h"
#include "world/TileMap.h"

namespace qel {

InfoDlgState& InfoDlg::st() {
  return Slot::current().state<InfoDlgState>();
}

void InfoDlg::showBusy(const std::string& title) {
  auto& s = st();
  s.title = title;
  s.subtitle.clear();
  s.delay = kBusyDelay;
  s.isLock = true;
  s.isShow = true;
}

void InfoDlg::hide() {
  auto& s = st();
  s.title.clear();
  s.subtitle.clear();
  s.isShow = false;
  s.isLock = false;
  s.delay = 0;
}

void InfoDlg::paint(mGraphics& g) {
  const auto& s = st();
  if (!s.isShow) return;
  // A busy box shows only after ten frames, so that quick answers never flash it.
  if (s.isLock && s.delay >= kBusyDelay - 9) return;
  if (GameScr::st().isPaintMessage) return;
  const std::string& mapName = TileMap::st().mapName;
  // A known map name takes the place of the title, in the busy box too.
  const std::string& text = mapName.empty() ? s.title : mapName;
  const int hw = GameCanvas::st().w / 2;
  Paint::paintFrame(hw - 64, 10, 128, 40, g);
  const mFont& font = mFont::tahoma_8b();
  if (s.isLock) {
    GameCanvas::paintShukiren(hw - font.getWidth(text) / 2 - 10, 30, g);
    font.drawString(g, text, hw + 5, 23, mFont::kAlignCentre);
  } else if (s.subtitle.empty()) {
    font.drawString(g, text, hw, 23, mFont::kAlignCentre);
  } else {
    font.drawString(g, text, hw, 18, mFont::kAlignCentre);
    mFont::tahoma_7_white().drawString(g, s.subtitle, hw, 32, mFont::kAlignCentre);
  }
}

// Expects degrees from 0 to 359 and tests from the top down, so each limit relies on the one
// before. 270 gives 2, 300 gives 3, 45 gives 6 and 135 gives 4; 8 is never returned.
int InfoDlg::directionKey(int angle) {
  if (angle >= 341 || angle <= 90) return 6;
  if (angle >= 291) return 3;
  if (angle >= 251) return 2;
  if (angle >= 201) return 1;
  return 4;
}

void InfoDlg::releaseDirectionKeys() {
  auto& hold = GameCanvas::st().keyHold;
  // Exactly the keys directionKey can return; other held keys stay untouched.
  for (size_t i : {1, 2, 3, 4, 6}) hold[i] = false;
}

bool InfoDlg::canPressDirection() {
  if (Char::gI().statusMe == 3) return true;
  const auto& c = GameCanvas::st();
  const int n = static_cast<int>(c.arrPos.size());
  // Entry 2 is the newest position, 0 the oldest of the three.
  auto entry = [&](int k) {
    // Wraps round the ring of positions: with n 4 and curPos 0, the oldest entry is at index 2.
    return c.arrPos[static_cast<size_t>(((c.curPos - 2 + k) % n + n) % n)];
  };
  auto jerk = [](const Position& a, const Position& b) {
    // A jump counts only when both axes move by 3 pixels or more, so a fast but straight swipe
    // still steers.
    return std::abs(a.x - b.x) >= 3 && std::abs(a.y - b.y) >= 3;
  };
  return !jerk(entry(2), entry(1)) && !jerk(entry(1), entry(0));
}

void InfoDlg::update() {
  auto& c = GameCanvas::st();
  const int restX = 50, restY = c.h - 50;
  if (!c.isPointerDown || c.isPointerJustRelease) {
    // Done only when the knob is off its rest place; otherwise an idle joystick would release keys
    // held on a keyboard in every frame.
    if (knobX != restX || knobY != restY) {
      centerX = knobX = restX;
      centerY = knobY = restY;
      active = false;
      releaseDirectionKeys();
    }
    return;
  }
  pressX = c.pxLast;
  pressY = c.pyLast;
  // The joystick answers only in the lower left: on a 480 by 320 canvas, x up to 140 and y from
  // 160.
  if (pressX > (c.w >> 1) - 100 || pressY < c.h / 2) {
    printLine("NO");
    return;
  }
  if (!active) {
    centerX = knobX = restX;
    centerY = knobY = restY;
    active = true;
  }
  dx = c.px - centerX;
  dy = c.py - centerY;
  distance = Res::distance(c.px, c.py, centerX, centerY);
  // Within 5 pixels of the centre the angle means little, so knob and keys stay as they are.
  if (std::abs(dx) < 5 && std::abs(dy) < 5) return;
  angle = Res::angleOf(dx, dy);
  if (std::abs(dx) <= radius && std::abs(dy) <= radius) {
    knobX = c.px;
    knobY = c.py;
  } else {
    // Beyond the radius the offset is scaled back: with radius 30 and distance 100, an offset of
    // (60, 80) becomes (18, 24).
    knobX = edgeX = centerX + idiv(dx * radius, distance);
    knobY = edgeY = centerY + idiv(dy * radius, distance);
  }
  // The old direction is let go first, so that two directions are not held together after a turn.
  releaseDirectionKeys();
  if (!canPressDirection()) {
    releaseDirectionKeys();
    return;
  }
  const size_t key = static_cast<size_t>(directionKey(angle));
  c.keyHold[key] = true;
  c.keyPressedz[key] = true;
  GameScr::st().auto_ = 0;
}

}  // namespace qel
