#pragma once
// The lucky-draw betting bot.
//
// Least form: the task instance with its status line.
#include <string>

#include "autoplay/Auto.h"

namespace qel {

class AutoDatVXMM : public Auto {
 public:
  std::string toString() const override { return "Auto Đặt Vxmm"; }
};

}  // namespace qel
