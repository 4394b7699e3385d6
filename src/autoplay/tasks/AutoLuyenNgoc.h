#pragma once
// The gem-refining routine: not a task of its own, the worker runs one step of it each pass
// while the gem-refining switch is on.
//
// Least form for the auto-play hub: the step and the status line.
#include <string>

namespace qel {

class AutoLuyenNgoc {
 public:
  // One step of the refining.
  void doAuto() {}
  std::string toString() const { return "Auto Luyện Ngọc"; }
};

}  // namespace qel
