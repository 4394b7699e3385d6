#pragma once
// An effect template of the game data.
//
// Minimal form for the dispatcher: id, type (11 and 12 are invisibility) and icon.
#include <cstdint>

namespace qel {

class EffectTemplate {
 public:
  int8_t id = 0;
  int8_t type = 0;
  int iconId = 0;
};

}  // namespace qel
