#pragma once
// The quest chain from quest 9 to level 20.
//
// Least form: the status line, the class choice and the finish test at level 20; quests 0 to 8
// play the base chain's script, later quests are only taken and handed in.
#include <string>

#include "autoplay/Auto_AS_10.h"

namespace qel {

class Auto_AS_20 : public Auto_AS_10 {
 public:
  static constexpr int kLastLevel = 20;
  explicit Auto_AS_20(int variant = 0) : variant(variant) {}
  std::string toString() const override { return "Auto Nhiệm Vụ 20"; }
  using Auto_AS_10::tarnu_AA;
  // Finished at level 20.
  bool tarnu_AA(Char& me) override;
  int variant;  // 0 to 6: which part of the chain the run takes
};

}  // namespace qel
