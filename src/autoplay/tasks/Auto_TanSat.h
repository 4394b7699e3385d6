#pragma once
// The massacre task.
//
// Least form for the auto-play hub: the task instance with its status line.
#include <string>

#include "autoplay/Auto.h"

namespace qel {

class Auto_TanSat : public Auto {
 public:
  std::string toString() const override { return "Tàn sát"; }
};

}  // namespace qel
