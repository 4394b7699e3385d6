#pragma once
// A template of the timed effects a character can carry.
//
// Minimal form for the data blob reader, the health effects and the dispatcher: the fields they
// use.
#include <cstdint>

namespace qel {

// A template of the timed effects.
class EffectTemplate {
 public:
  int8_t id = 0;
  int8_t type = 0;  // 11 and 12 are invisibility effects
  int iconId = 0;
};

}  // namespace qel
