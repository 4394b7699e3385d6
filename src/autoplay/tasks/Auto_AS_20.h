#pragma once
// The quest chain from quest 9 to level 20.
//
// Least form: the task instance with its status line.
#include <string>

#include "autoplay/Auto_AS_10.h"

namespace qel {

class Auto_AS_20 : public Auto_AS_10 {
 public:
  explicit Auto_AS_20(int variant = 0) : variant(variant) {}
  std::string toString() const override { return "Auto Nhiệm Vụ 20"; }
  int variant;  // 0 to 6: which part of the chain the run takes
};

}  // namespace qel
