#pragma once
// A skill option template: the text pattern of one kind of skill option.
//
// Minimal form for the skill data reader: the fields it sets.
#include <string>

namespace qel {

class SkillOptionTemplate {
 public:
  int id = 0;
  std::string name;
};

}  // namespace qel
