#pragma once
// The level-9x normal cave task.
//
// Minimal form for the dispatcher: the task that was current when it started, to return to.
#include <memory>
#include <string>

#include "autoplay/Auto.h"

namespace qel {

class Auto_HD_9x_Thuong : public Auto {
 public:
  explicit Auto_HD_9x_Thuong(std::shared_ptr<Auto> before = {}) : autoBefore(std::move(before)) {}
  std::string toString() const override { return "Hang 9x Lvl " + std::to_string(bossLevel); }
  std::shared_ptr<Auto> autoBefore;  // the task to make current again when the cave is over
  int bossLevel = 0;                 // the boss level its targets must have
};

}  // namespace qel
