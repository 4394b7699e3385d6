/*
 * Turns keys and pointer clicks into the dialog's soft-key actions. keyPress only records a key in
 * the canvas's shared key state; update later reads it, performs the matching commands and wipes
 * what is left.
 */
#include "ui/Dialog.h"

#include <algorithm>

#include "host/GameCanvas.h"
#include "host/mScreen.h"
#include "render/mGraphics.h"
#include "ui/Paint.h"

namespace qel {

int Dialog::keyIndex(int keyCode) {
  switch (keyCode) {
    case -5:
    case 10: return 5;
    case -1:
    case -38: return 2;
    case -2:
    case -39: return 8;
    case -6:
    case -21: return 12;
    case -7:
    case -22: return 13;
    default: return -1;
  }
}

void Dialog::place(const std::shared_ptr<Command>& cmd, int x, int y) {
  if (!cmd) return;
  cmd->x = x;
  cmd->y = y;
}

void Dialog::placeInputKeys() {
  const auto& c = GameCanvas::st();
  const int y = c.h - 26;
  // The lower bound is 1 because an x of 0 would mean unplaced. With w 240 and hw 120, left goes
  // from -40 to 1, centre stays at 85 and right goes from 208 to 169.
  auto inside = [&](int x) { return std::max(1, std::min(x, c.w - 71)); };
  place(left, inside(c.hw - 160), y);
  place(center, inside(c.hw - 35), y);
  place(right, inside(c.hw + 88), y);
}

bool Dialog::releaseOnSoftKey() const {
  const auto& c = GameCanvas::st();
  if (!c.isPointerJustRelease) return false;
  for (const auto* cmd : {&left, &center, &right}) {
    const Command* k = cmd->get();
    // An unplaced key has no box to hit.
    if (!k || k->x == 0 || k->y == 0) continue;
    if (c.px >= k->x - 3 && c.px <= k->x + k->w + 3 && c.py >= k->y - 3 && c.py <= k->y + k->h + 3)
      return true;
  }
  return false;
}

void Dialog::keyPress(int keyCode) {
  int i = keyIndex(keyCode);
  if (i < 0) return;
  auto& c = GameCanvas::st();
  c.keyHold[static_cast<size_t>(i)] = true;
  c.keyPressedz[static_cast<size_t>(i)] = true;
}

void Dialog::update() {
  auto& c = GameCanvas::st();
  auto& s = mScreen::st();
  // Each member is read when its turn comes: a command performed before may have refilled the
  // dialog.
  auto fire = [&](std::shared_ptr<Command> Dialog::*which, size_t index) {
    std::shared_ptr<Command> cmd = this->*which;
    if (!cmd) return;
    if (!c.keyPressedz[index] && !mScreen::isCommandClicked(cmd)) return;
    // The input is used up before the action runs, so neither a dialog it opens nor the next fire
    // call sees the same click.
    c.keyPressedz[index] = false;
    c.isPointerClick = false;
    s.keyTouch = -1;
    c.isPointerJustRelease = false;
    cmd->performAction();
    s.keyTouch = -1;
  };
  // Centre comes first and wins a click that boxes share.
  fire(&Dialog::center, 5);
  fire(&Dialog::left, 12);
  fire(&Dialog::right, 13);
  c.keyPressedz.fill(false);
  c.isPointerJustRelease = false;
  c.keyHold.fill(false);
}

void Dialog::paint(mGraphics& g) {
  const auto& c = GameCanvas::st();
  // Undoes any translation left by earlier painting, so the bar lands in canvas coordinates.
  g.translate(-g.getTranslateX(), -g.getTranslateY());
  g.setClip(0, 0, c.w, c.h);
  Paint::paintSoftKeyBand(g);
  Paint::paintSoftKeys(g, left, center, right);
}

}  // namespace qel
