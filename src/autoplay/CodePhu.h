#pragma once
// Auto-play switches and settings of a slot.
//
// Minimal form for the scene backgrounds, the notices, map travel and the auto-play settings
// load: the plain background colour and its painter, the notice hook, the pause after each map
// change of a route travel, and the item filter.
#include <string>

namespace qel {

class mGraphics;

struct CodePhuState {
  // Reads the record "nextmap".
  CodePhuState();
  int aBackgroundColor = -1;  // plain background colour 0xRRGGBB; -1 for none
  bool isLocDo = false;       // the item filter ("Lọc đồ: ")
  bool isAHSLuong = false;    // revive with gold ("HS bằng lượng: ")
  // Pause after each map change of a route travel, in tenths of a second: the decimal text of
  // the record "nextmap" clamped to 0..100; 1 when the record is missing or not a number.
  int aSpeedNextMap = 1;
};

class CodePhu {
 public:
  static CodePhuState& st();
  // With a plain background colour set, fills the game area with it and answers true; otherwise
  // draws nothing and answers false.
  static bool fieldAA(mGraphics& g);
  // The pause of the record text "nextmap": clamped to 0..100, 1 when it is not a number.
  static int speedNextMapOf(const std::string& text);
  // The notice hook: a notice ending with "đã thêm bạn vào danh sách bạn bè" (text table) asks
  // to befriend the name before its first blank. Queues the request and returns.
  static void fieldAA(const std::string& notice);
  // The per-frame invitation tick of the in-game screen; returns at once until the invitation
  // switch lands.
  static void fieldAE() {}
};

}  // namespace qel
