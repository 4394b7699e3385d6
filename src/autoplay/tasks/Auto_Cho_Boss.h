#pragma once
// The boss-waiting task: waits for the server's boss announcement in the places of one level
// group.
//
// Least form: the task instance with its level group and status line.
#include <string>

#include "autoplay/Auto.h"

namespace qel {

class Auto_Cho_Boss : public Auto {
 public:
  explicit Auto_Cho_Boss(int group = 0) : tarnu_AA(group) {}
  std::string toString() const override { return "Chờ boss " + std::to_string(tarnu_AA); }

  int tarnu_AA;  // the level group
};

}  // namespace qel
