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
};

}  // namespace qel
