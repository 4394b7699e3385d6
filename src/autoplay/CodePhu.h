#pragma once
// Auto-play switches and settings of a slot.
//
// Minimal form for the scene backgrounds and the notices: the plain background colour and its
// painter, and the notice hook.
#include <string>

namespace qel {

class mGraphics;

struct CodePhuState {
  int aBackgroundColor = -1;  // plain background colour 0xRRGGBB; -1 for none
};

class CodePhu {
 public:
  static CodePhuState& st();
  // With a plain background colour set, fills the game area with it and answers true; otherwise
  // draws nothing and answers false.
  static bool fieldAA(mGraphics& g);
  // The notice hook: a notice ending with "đã thêm bạn vào danh sách bạn bè" (text table) asks
  // to befriend the name before its first blank. Queues the request and returns.
  static void fieldAA(const std::string& notice);
};

}  // namespace qel
