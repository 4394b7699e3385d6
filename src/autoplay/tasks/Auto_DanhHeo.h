#pragma once
// The pig-hunting task of the main quest.
//
// Least form: the task instance with its status line.
#include <string>

#include "autoplay/Auto.h"

namespace qel {

class Auto_DanhHeo : public Auto {
 public:
  std::string toString() const override { return "Đánh Heo"; }
};

}  // namespace qel
