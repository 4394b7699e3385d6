#pragma once
// A skill of a class with its levels.
//
// Minimal form for the monsters' death fall: the template id.
#include <cstdint>

namespace qel {

class SkillTemplate {
 public:
  int8_t id = 0;
};

}  // namespace qel
