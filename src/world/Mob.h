#pragma once
// A monster of the current map.
//
// Minimal form for the request catalogue: the fields the attack requests read.
#include <cstdint>

namespace qel {

class Mob {
 public:
  int16_t mobId = 0;   // the id by which the server names the monster
  int templateId = 0;  // index into the monster template table
};

}  // namespace qel
