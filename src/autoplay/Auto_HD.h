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
  // The level-9x run started at the cave hour itself, or one hour after it.
  bool isFirstHourRun = false, isSecondHourRun = false;
};

class Auto_HD : public Auto {
 public:
  // Least form: the bracket's label follows with the task.
  std::string toString() const override { return "Auto hang động "; }
  static Auto_HDState& st();
  // Re-arms the task (least form: at the current spot).
  void tarnu_AS() { armHere(); }
  // The cave map of the own level bracket; -1 below level 30.
  static int tarnu_AD();
  // A part of the time now in UTC+7: 11 the hour of day, 12 the minute.
  static int tarnu_AD(int field);
};

}  // namespace qel
