#pragma once
// One option line of a skill level: its template and its value.
#include <memory>
#include <string>

#include "world/SkillOptionTemplate.h"

namespace qel {

// One option line of a skill level.
class SkillOption {
 public:
  // The shown text: the template's name with every "#" replaced by the value, built at the first
  // call and kept (never rebuilt, even when param changes; an empty text counts as not built).
  // Options 62, 64 and 70 show param / 1000 as the shortest decimal that reads back as the same
  // float, with at least one digit after the point (1500 gives "1.5", 2000 "2.0"); the others show
  // param. GameError without an option template.
  const std::string& getOptionString();

  std::shared_ptr<SkillOptionTemplate> optionTemplate;  // shared with the option template table
  std::string optionString;  // the kept text; empty before the first call
  int param = 0;
};

}  // namespace qel
