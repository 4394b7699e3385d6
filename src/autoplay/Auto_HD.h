#pragma once
// The cave task.
//
// Minimal form for the dispatcher: the flag that the server confirmed one more cave entry; the
// task to return to when the cave run ends is the base's auto_.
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
  // Re-arms the task (least form: at the current spot).
  void tarnu_AS() { armHere(); }
};

}  // namespace qel
