#pragma once
// The player-kill task.
//
// Least form for the auto-play hub: the task instance with its status line.
#include <string>

#include "autoplay/Auto.h"

namespace qel {

class Auto_PK_Nguoi : public Auto {
 public:
  std::string toString() const override { return "Auto đánh người(Di chuyển)"; }
  // Arms the task at the current spot in a mode: 0 walking, 1 teleporting, 2 teleporting by
  // the PK list.
  void tarnu_AD(int mode) {
    this->mode = mode;
    armHere();
  }
  int mode = 0;
};

}  // namespace qel
