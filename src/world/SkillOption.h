#pragma once
// One option of a skill level: its template and its value.
//
// Minimal form for the skill data reader: the fields it sets.
#include <memory>
#include <string>

#include "world/SkillOptionTemplate.h"

namespace qel {

class SkillOption {
 public:
  std::shared_ptr<SkillOptionTemplate> optionTemplate;  // shared with the option template table
  std::string optionString;  // the option's text, empty until first asked for
  int param = 0;
};

}  // namespace qel
