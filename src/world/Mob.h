#pragma once
// A monster of the current map.
//
// Minimal form for the request catalogue and the map data reader: the fields the attack
// requests read, and the slot's template table.
#include <cstdint>
#include <memory>
#include <vector>

#include "world/MobTemplate.h"

namespace qel {

struct MobState {
  // By template id; replaced whole by each map blob, empty before the first. A slot may be empty
  // while the table is filled.
  std::vector<std::shared_ptr<MobTemplate>> arrMobTemplate;
};

class Mob {
 public:
  static MobState& st();

  int16_t mobId = 0;   // the id by which the server names the monster
  int templateId = 0;  // index into the monster template table
};

}  // namespace qel
