#pragma once
// The task that waits for the controller's lucky-draw orders.
//
// Least form for the auto-play hub: the task instance with its status line.
#include <string>

#include "autoplay/Auto.h"

namespace qel {

class Auto_Cho_LenhVXMM : public Auto {
 public:
  std::string toString() const override { return "Auto chờ lệnh"; }
  // Arms the task at the current spot.
  void m() { armHere(); }
};

}  // namespace qel
