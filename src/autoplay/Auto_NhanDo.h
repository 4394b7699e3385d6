#pragma once
// The receive-items task: while it is the current task every trade invitation is accepted.
//
// Minimal form for the dispatcher: the class alone.
#include <string>

#include "autoplay/Auto.h"

namespace qel {

class Auto_NhanDo : public Auto {
 public:
  std::string toString() const override { return "Auto Nhận Đồ"; }
};

}  // namespace qel
