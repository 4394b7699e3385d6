#pragma once
// A character class of the skill data.
//
// Minimal form for the character record: the class id.
namespace qel {

class NClass {
 public:
  int classId = 0;
};

}  // namespace qel
