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
  // Arms the task at the current spot with its number and flag.
  void tarnu_AC(int number, bool flag) {
    this->number = number;
    this->flag = flag;
    armHere();
  }
  int number = 0;
  bool flag = false;
};

}  // namespace qel
