#pragma once
// The player-hunting task of the side maps.
//
// Least form for the auto-play hub: the task instance with its status line.
#include <string>

#include "autoplay/Auto.h"

namespace qel {

class Auto_PK_Player : public Auto {
 public:
  std::string toString() const override { return "Auto PK"; }
};

}  // namespace qel
