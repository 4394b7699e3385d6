#pragma once
// The in-game info box (map banner and busy box), kept in class-level fields per slot.
//
// Minimal form for the request catalogue and the shell: the box's fields, written directly by its
// callers, and hiding it.
#include <string>

namespace qel {

class mGraphics;

struct InfoDlgState {
  bool isShow = false;   // the box is up
  bool isLock = false;   // busy box: spinner, the in-game screen ignores keys
  std::string title;     // main line
  std::string subtitle;  // second line, empty for none
  int delay = 0;         // frames left before the box hides itself; 0 = no countdown
};

class InfoDlg {
 public:
  static InfoDlgState& st();
  // Hides the box at once: empty title, no subtitle, both flags off, no count-down.
  static void hide();
  static void paint(mGraphics& g);
};

}  // namespace qel
