#pragma once
// A character class.
//
// Minimal form for the effects: the class id that gives a character's colour.
namespace qel {

class NClass {
 public:
  int classId = 0;
};

}  // namespace qel
