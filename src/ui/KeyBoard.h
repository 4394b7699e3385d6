#pragma once
// The on-screen keyboard below the game area (client type 2).
//
// Minimal form for the shell: making it takes its rows off the game height; its per-frame hooks.
namespace qel {

class mGraphics;

class KeyBoard {
 public:
  // Takes (h / 6) x 2 game pixels off the bound slot's game height (hh stays).
  KeyBoard();
  virtual ~KeyBoard() = default;

  virtual void update() {}
  virtual void paint(mGraphics& g) {}
};

}  // namespace qel
