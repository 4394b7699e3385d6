#pragma once
// A character class of the skill data.
//
// Minimal form for the dispatcher: its id and name.
#include <string>

namespace qel {

class NClass {
 public:
  int classId = 0;
  std::string name;
};

}  // namespace qel
