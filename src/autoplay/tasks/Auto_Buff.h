#pragma once
// The remote buff and revive task.
//
// Least form for the auto-play hub: the task instance with its status line.
#include <string>

#include "autoplay/Auto.h"

namespace qel {

class Auto_Buff : public Auto {
 public:
  std::string toString() const override { return "Buff Xa"; }
  bool isBuffXa = false;  // buffs the party from afar
  bool isHSXa = false;    // revives the party from afar
};

}  // namespace qel
