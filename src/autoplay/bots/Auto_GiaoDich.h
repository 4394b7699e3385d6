#pragma once
// The trade bot.
//
// Least form: the task instance with its status line.
#include <string>

#include "autoplay/Auto.h"

namespace qel {

class Auto_GiaoDich : public Auto {
 public:
  std::string toString() const override { return "Auto Giao Dịch"; }
};

}  // namespace qel
