#pragma once
// The cave settings form (record "SettingCave").
//
// Minimal form for the dispatcher: the two switches it reads.
namespace qel {

struct FormHDState {
  bool isAAutoHangDong = false;  // "Hang động"
  bool isAAutoLenhBai = false;   // "Lệnh bài hd"
  // The hour and minute the cave run and the token use start at.
  int gioHD = 0, phutHD = 0, gioLB = 0, phutLB = 0;
};

class FormHD {
 public:
  static FormHDState& st();
};

}  // namespace qel
