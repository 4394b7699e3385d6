#pragma once
// The daily quest task; the reputation and order quest tasks derive from it.
//
// Least form for the automatic food, which also runs while a quest task is current, and for
// the tasks built on it: the status line and the two operations it adds.
#include <string>

#include "autoplay/Auto.h"

namespace qel {

class Char;

class Auto_AS_10 : public Auto {
 public:
  std::string toString() const override { return "Auto Nhiệm Vụ 10"; }
  // Whether the quest chain is finished for the character.
  virtual bool tarnu_AA(Char&) { return false; }
  // One step of the quest script on a map with a non-player character.
  virtual void tarnu_AA(Char&, int, int) {}
};

}  // namespace qel
