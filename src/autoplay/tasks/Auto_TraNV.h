#pragma once
// The quest hand-in task.
//
// Least form: the task instance with its status line.
#include <string>

#include "autoplay/Auto_AS_10.h"

namespace qel {

class Auto_TraNV : public Auto_AS_10 {
 public:
  std::string toString() const override { return "Trả NV"; }
};

}  // namespace qel
