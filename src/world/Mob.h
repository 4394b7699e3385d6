#pragma once
// A monster of the current map, or a character's pet.
//
// Minimal form for the request catalogue and the character update: the fields the attack
// requests read, what the pets' following writes, the template table and the distance.
#include <cstdint>
#include <memory>
#include <vector>

#include "world/MobTemplate.h"

namespace qel {

class Char;

struct MobState {
  std::vector<std::shared_ptr<MobTemplate>> arrMobTemplate;  // by template id
};

class Mob {
 public:
  static MobState& st();
  // The template of templateId, or none when the table has no such entry.
  std::shared_ptr<MobTemplate> mobTemplate() const;

  // The per-frame update (the pets' following is done by their owner's update).
  void gameAA() {}
  // The integer distance between two points: the square root of the sum of squares, rounded
  // down.
  static int gameAA(int x1, int y1, int x2, int y2);

  int16_t mobId = 0;   // the id by which the server names the monster
  int templateId = 0;  // index into the monster template table
  int x = 0, y = 0;
  int xFirst = 0, yFirst = 0;  // home; for a pet, the point it follows
  int dir = 1;                 // facing
  int status = 0;
  std::weak_ptr<Char> owner;  // the character a pet follows
};

}  // namespace qel
