#pragma once
// The slot-tab menu: the popup menu drawn as one tab per client slot.
//
// Minimal form for the shell: the shown flag and the per-frame hooks.
namespace qel {

class mGraphics;

class MenuDoiTab {
 public:
  virtual ~MenuDoiTab() = default;

  bool showMenu = false;

  virtual void updateKey() {}
  virtual void update() {}
  virtual void paint(mGraphics& g) {}
};

}  // namespace qel
