#pragma once
// The cave settings form (record "SettingCave").
//
// Minimal form for the dispatcher: the two switches it reads.
namespace qel {

struct FormHDState {
  bool isAAutoHangDong = false;  // "Hang động"
  bool isAAutoLenhBai = false;   // "Lệnh bài hd"
};

class FormHD {
 public:
  static FormHDState& st();
};

}  // namespace qel
