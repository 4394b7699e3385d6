/*
 * Turns pointer events on the lower part of the canvas into key presses and releases. The
 * constructor takes the pad's height off the canvas, update() follows the pointer through
 * pressedCell, and paint() draws the grid with that cell highlighted. A cell that was pressed is
 * released before another is pressed, so at most one pad key is down at a time.
 */
#include "ui/KeyBoard.h"

#include "host/GameCanvas.h"
#include "platform/GameError.h"
#include "platform/Slot.h"
#include "platform/Text.h"
#include "render/Image.h"
#include "render/mGraphics.h"
#include "ui/ChatTextField.h"

namespace qel {

KeyBoardState& KeyBoard::st() {
  return Slot::current().state<KeyBoardState>();
}

KeyBoard::KeyBoard() {
  auto& c = GameCanvas::st();
  padWidth = c.w;
  // Dividing before doubling keeps the height even, so two rows fill it exactly. With h = 640, 640
  // / 6 is 106, the pad is 212 high, top is 428 and a cell is 106 high.
  padHeight = 2 * (c.h / 6);
  top = c.h - padHeight;
  cellWidth = padWidth / kColumns;
  cellHeight = padHeight / kRows;
  // This changes shared canvas state: making a second pad on the same canvas would take its share
  // off the already lowered height.
  c.h = top;
  auto& s = st();
  if (s.images.empty()) {
    s.images.resize(textMove.size());
    for (size_t i = 0; i < textMove.size(); ++i) {
      if (!textMove[i].empty())
        s.images[i] = Image::_createImage("/x1/newbutton/" + toLower(textMove[i]) + ".png");
    }
  }
  ChatTextField::gI();
}

// With top 428 and cells of 67 by 106, the point (150, 540) is in column 2 and row 1, which gives
// 2 + 1 * 4 = 6, "Right".
int KeyBoard::cellAt(int px, int py) const {
  return idiv(px, cellWidth) + idiv(py - top, cellHeight) * kColumns;
}

bool KeyBoard::onPad(int px, int py) const {
  return px >= 0 && px <= padWidth && py >= top && py <= top + padHeight;
}

void KeyBoard::press(int cell) const {
  // Cell 2 is the empty one, and a pointer that slides off the pad can give an index outside the
  // table.
  if (cell < 0 || cell > 7 || cell == 2) return;
  GameCanvas::gI();
  GameCanvas::keyPressed(keyCodes[static_cast<size_t>(cell)]);
}

void KeyBoard::release(int cell) const {
  if (cell < 0 || cell > 7 || cell == 2) return;
  GameCanvas::gI();
  GameCanvas::keyReleased(keyCodes[static_cast<size_t>(cell)]);
}

void KeyBoard::update() {
  auto& c = GameCanvas::st();
  // On a tiny canvas a cell can come out 0 wide or high, and cellAt() would divide by it.
  if (cellWidth < 1 || cellHeight < 1) return;
  const int cell = cellAt(c.px, c.py);
  if (pressedCell != -1) {
    // A held cell lasts only while the pointer is down: a release anywhere (or a new press,
    // which means the pointer went up in between) lets it go.
    if (c.isPointerJustRelease || c.isPointerDown) {
      release(pressedCell);
      pressedCell = -1;
      if (c.isPointerJustRelease) {
        // A release off the pad stays set for the screens below, although it has let go of the
        // held cell.
        if (onPad(c.px, c.py)) c.isPointerJustRelease = false;
        return;
      }
    } else if (cell != pressedCell) {
      // The pointer slid onto another cell.
      release(pressedCell);
      pressedCell = cell;
      press(cell);
      return;
    } else {
      return;
    }
  }
  // After a new press has let go of the old cell, control comes down to here and the new cell is
  // pressed in the same update.
  if ((!c.isPointerDown && !c.isPointerJustRelease) || !onPad(c.px, c.py)) return;
  if (c.isPointerDown) {
    pressedCell = cell;
    press(cell);
    c.isPointerDown = false;
    c.isPointerJustRelease = false;
  }
}

void KeyBoard::paint(mGraphics& g) {
  g.translate(-g.getTranslateX(), -g.getTranslateY());
  g.setClip(0, top, padWidth, padHeight);
  g.setColor(kBackground);
  g.fillRect(0, top, padWidth, padHeight);
  g.setColor(kLines);
  g.drawRect(0, top, padWidth - 1, padHeight - 1);
  for (int i = 1; i < kColumns; ++i) g.fillRect(i * cellWidth, top, 1, padHeight);
  g.fillRect(0, top + cellHeight, padWidth, 1);
  const auto& images = st().images;
  for (int i = 0; i < kColumns * kRows; ++i) {
    const int r = i / kColumns, k = i % kColumns;
    const int cx = k * cellWidth, cy = top + r * cellHeight;
    if (i == pressedCell) {
      g.setColor(kHeld);
      // The fill is inset by one pixel so that the grid lines around the held cell stay visible.
      g.fillRect(cx + 1, cy + 1, cellWidth - 2, cellHeight - 2);
    }
    if (static_cast<size_t>(i) < images.size() && images[static_cast<size_t>(i)])
      g.drawImage(images[static_cast<size_t>(i)], cx + cellWidth / 2, cy + cellHeight / 2 - 5,
                  Graphics::kCentre);
  }
}

}  // namespace qel
