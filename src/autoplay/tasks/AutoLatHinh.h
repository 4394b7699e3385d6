#pragma once
// The card-flipping task.
//
// Least form for the auto-play hub: the task instance with its status line.
#include <string>

#include "autoplay/Auto.h"

namespace qel {

class AutoLatHinh : public Auto {
 public:
  std::string toString() const override { return "Tự động lật hình"; }
};

}  // namespace qel
