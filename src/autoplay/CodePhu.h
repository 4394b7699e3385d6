#pragma once
// Auto-play switches and settings of a slot.
//
// The set-up reads, in order: the marker "locdo", the switch "vemoHsl", the texts "nextmap" and
// "background". The plain background colour and its painter, the notice hook, the pause after
// each map change of a route travel, the item filter and revive with gold.
#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/IActionListener.h"

namespace qel {

class mGraphics;
class BackgroundColorDialog;
class Skill;

// The slot's auto-play switches and settings (CodePhu::st()).
struct CodePhuState {
  CodePhuState();
  int aBackgroundColor = -1;  // plain background colour 0xRRGGBB; -1 for none
  bool isLocDo = false;       // the item filter ("Lọc đồ: ")
  bool isAHSLuong = false;    // revive with gold ("HS bằng lượng: ")
  // Pause after each map change of a route travel, in tenths of a second: the decimal text of
  // the record "nextmap" clamped to 0..100; 1 when the record is missing or not a number.
  int aSpeedNextMap = 1;
  std::shared_ptr<BackgroundColorDialog> backgroundDialog;  // made on first use
  // Fast attack ("Đánh nhanh"): the bar's short cool-downs divided by 10 while on; each skill so
  // rescaled is kept with its own cool-down, given back when the switch goes off.
  bool isDanhNhanh = false;
  std::vector<std::pair<std::weak_ptr<Skill>, int>> fastCoolDowns;
};

// The auto-play switches' and settings' operations.
class CodePhu {
 public:
  static CodePhuState& st();
  // The item filter switch ("locdo", the menu's "Lọc Đồ"): flipped, "Bật Lọc Đồ" or "Tắt Lọc
  // Đồ" shown, then the auto-play settings record saved.
  static void flipItemFilter();
  // Revive with gold ("hsl", the menu's "HS Lượng"): flipped, stored as the one-byte record
  // "vemoHsl", "Bật hồi sinh bằng lượng" or "Tắt hồi sinh bằng lượng" shown.
  static void flipGoldRevive();
  // With a plain background colour set, fills the game area with it and answers true; otherwise
  // draws nothing and answers false.
  static bool paintPlainBackground(mGraphics& g);
  // The pause of the record text "nextmap": clamped to 0..100, 1 when it is not a number.
  static int speedNextMapOf(const std::string& text);
  // The notice hook: a notice ending with "đã thêm bạn vào danh sách bạn bè" (text table) asks
  // to befriend the name before its first blank. Queues the request and returns.
  static void befriendFromNotice(const std::string& notice);
  // The per-frame invitation tick of the in-game screen: the timed friend and party
  // invitations are never switched on, so it does nothing.
  static void tickInvitation() {}
};

// The background colour dialog of a slot: action 3 asks for the colour, action 4 (its "Đặt")
// takes -1 to 16777216, stores it as the record "background" and closes the dialog.
class BackgroundColorDialog final : public IActionListener {
 public:
  static std::shared_ptr<BackgroundColorDialog> gI();
  void perform(int idAction, std::any p) override;
};

}  // namespace qel
