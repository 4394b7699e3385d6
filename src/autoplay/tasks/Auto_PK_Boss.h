#pragma once
// The boss-PK task.
//
// Least form for the auto-play hub: the task instance with its status line.
#include <string>

#include "autoplay/Auto.h"

namespace qel {

class Auto_PK_Boss : public Auto {
 public:
  std::string toString() const override { return "PK Boss"; }
};

}  // namespace qel
