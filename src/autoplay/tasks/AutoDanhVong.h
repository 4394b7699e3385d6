#pragma once
// The reputation task.
//
// Least form for the auto-play hub: the task instance with its status line.
#include <string>

#include "autoplay/Auto.h"

namespace qel {

class AutoDanhVong : public Auto {
 public:
  std::string toString() const override { return "Auto Danh Vọng"; }
};

}  // namespace qel
