#pragma once
// The popup command menu, one per slot.
//
// Minimal form for the shell: the shown flag, the chosen item and the per-frame hooks.
namespace qel {

class mGraphics;

class Menu {
 public:
  virtual ~Menu() = default;

  bool showMenu = false;
  int menuSelectedItem = 0;

  virtual void updateKey() {}
  virtual void update() {}
  virtual void paint(mGraphics& g) {}
};

}  // namespace qel
