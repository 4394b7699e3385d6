#pragma once
// The fight-in-place task.
//
// Least form for the auto-play hub: the task instance with its status line.
#include <string>

#include "autoplay/Auto.h"

namespace qel {

class Auto_TuDanh : public Auto {
 public:
  std::string toString() const override { return "Tự đánh"; }
};

}  // namespace qel
