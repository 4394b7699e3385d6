#pragma once
// A skill option template: the text of one kind of skill option, "#" where the value goes.
#include <string>

namespace qel {

// The text of one kind of skill option.
class SkillOptionTemplate {
 public:
  int id = 0;  // its index in GameScr sOptionTemplates
  std::string name;
};

}  // namespace qel
