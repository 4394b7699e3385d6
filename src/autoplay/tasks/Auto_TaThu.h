#pragma once
// The evil-beast party task.
//
// Least form for the auto-play hub: the task instance with its status line.
#include <string>

#include "autoplay/Auto.h"

namespace qel {

class Auto_TaThu : public Auto {
 public:
  std::string toString() const override { return "Auto Tà Thú"; }
};

}  // namespace qel
