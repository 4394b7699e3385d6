#pragma once
// The quest hand-in task: plays the quest chain's script for the quest the own character is on
// when the task is made, hands it in, and ends once the quest number has moved past it.
#include <string>

#include "autoplay/Auto_AS_10.h"

namespace qel {

// The quest hand-in task.
class Auto_TraNV : public Auto_AS_10 {
 public:
  // Keeps the own character's quest number.
  Auto_TraNV();
  std::string toString() const override { return "Trả NV"; }
  using Auto_AS_10::playQuestStep;
  // Finished once the quest number is past the kept one.
  bool isChainDone(Char& me) override;

  int questAtStart = 0;  // the own character's quest number when the task was made
};

}  // namespace qel
