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
  int mobTemplateId = -1;  // the monsters to fight; -1 any
  bool isAutoDV = false;   // works for the reputation task and hands back to it
};

}  // namespace qel
