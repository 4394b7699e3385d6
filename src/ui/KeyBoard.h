#pragma once
// The on-screen keyboard of the portrait client: eight cells in two rows of four across the
// bottom third of the window (F1, Up, an empty cell, F2 / Left, Down, Right, OK). Touching a
// cell presses its game key on the slot's canvas and lifting the pointer releases it, so the pad
// drives menus, dialogs and movement as the keyboard does. Making it takes its height off the
// canvas height, so every screen lays itself out above it.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qel {

class Image;
class mGraphics;

// The on-screen keyboard's cell pictures, one set per slot (KeyBoard::st()).
struct KeyBoardState {
  std::vector<std::shared_ptr<Image>> images;  // one per cell, loaded once per slot
};

// The on-screen keyboard of the portrait client.
class KeyBoard {
 public:
  static constexpr int kColumns = 4, kRows = 2;
  static constexpr int kBackground = 0xE5F4FB, kLines = 0x000001, kHeld = 0xFBFC8A;

  static KeyBoardState& st();

  // Lays the pad out on the bound slot's canvas size and lowers the canvas height by the pad's
  // height (hh stays); makes sure the chat line exists.
  KeyBoard();
  virtual ~KeyBoard() = default;

  std::array<std::string, 8> textMove{"F1", "Up", "", "F2", "Left", "Down", "Right", "OK"};
  std::array<int8_t, 8> keyCodes{-6, -1, 0, -7, -3, -2, -4, -5};
  int padWidth = 0, padHeight = 0;
  int top = 0;  // top edge of the pad, the new canvas height
  int columns = kColumns, rows = kRows;
  int cellWidth = 0, cellHeight = 0;
  int pressedCell = -1;  // the cell held by the pointer, -1 for none

  // Per frame, before the screens: presses and releases the cells' keys and consumes the pointer
  // events that land on the pad.
  virtual void update();
  // Over everything else.
  virtual void paint(mGraphics& g);

  // The cell under a point (not clamped to the grid).
  int cellAt(int px, int py) const;

 private:
  void press(int cell) const;
  void release(int cell) const;
  bool onPad(int px, int py) const;
};

}  // namespace qel
