#pragma once
// The cave task.
//
// Minimal form for the dispatcher: the flag that the server confirmed one more cave entry, and
// the task to return to when the cave run ends.
#include <memory>
#include <string>

#include "autoplay/Auto.h"

namespace qel {

struct Auto_HDState {
  bool isTokenEntry = false;
};

class Auto_HD : public Auto {
 public:
  // Least form: the bracket's label follows with the task.
  std::string toString() const override { return "Auto hang động "; }
  static Auto_HDState& st();

  std::shared_ptr<Auto> fieldAA;  // the task that was current when this one was made current
};

}  // namespace qel
