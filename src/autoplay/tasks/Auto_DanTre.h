#pragma once
// The child-escort task.
//
// Least form: the task instance with its status line.
#include <string>

#include "autoplay/Auto.h"

namespace qel {

class Auto_DanTre : public Auto {
 public:
  std::string toString() const override { return "Dẫn trẻ"; }
};

}  // namespace qel
