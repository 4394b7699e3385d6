#pragma once
// A character class with its skill templates (GameScr nClasss, by class id).
#include <memory>
#include <string>
#include <vector>

#include "world/SkillTemplate.h"

namespace qel {

// A character class with its skill templates.
class NClass {
 public:
  int classId = 0;
  std::string name;
  std::vector<std::shared_ptr<SkillTemplate>> skillTemplates;  // a slot may be empty
};

}  // namespace qel
