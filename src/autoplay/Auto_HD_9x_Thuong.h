#pragma once
// The level-9x normal cave task.
//
// Minimal form for the dispatcher: made with the task to return to when the cave is over (the
// base's auto_).
#include <memory>
#include <string>

#include "autoplay/Auto.h"

namespace qel {

class Auto_HD_9x_Thuong : public Auto {
 public:
  explicit Auto_HD_9x_Thuong(std::shared_ptr<Auto> before = {}) { auto_ = std::move(before); }
  std::string toString() const override { return "Hang 9x Lvl " + std::to_string(bossLevel); }
  int bossLevel = 0;  // the boss level its targets must have
};

}  // namespace qel
