#pragma once
// The event-item task.
//
// Least form for the auto-play hub: the task instance with its status line.
#include <string>

#include "autoplay/Auto.h"

namespace qel {

class Auto_VPSK : public Auto {
 public:
  std::string toString() const override { return "Auto vpsk"; }
};

}  // namespace qel
