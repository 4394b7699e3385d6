#pragma once
// Auto-play switches and settings of a slot.
//
// Minimal form for the scene backgrounds, the notices and the auto-play settings load: the plain
// background colour and its painter, the notice hook and the item filter.
#include <string>

namespace qel {

class mGraphics;

struct CodePhuState {
  int aBackgroundColor = -1;  // plain background colour 0xRRGGBB; -1 for none
  bool isLocDo = false;       // the item filter ("Lọc đồ: ")
};

class CodePhu {
 public:
  static CodePhuState& st();
  // With a plain background colour set, fills the game area with it and answers true; otherwise
  // draws nothing and answers false.
  static bool fieldAA(mGraphics& g);
  // Sees every personal notice before it is shown.
  static void fieldAA(const std::string& notice) {}
};

}  // namespace qel
