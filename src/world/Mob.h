#pragma once
// A monster of the current map, or a character's pet.
//
// Minimal form for the request catalogue, the map data reader, the character update and the
// effects: the fields the attack requests and the effects read, what the pets' following writes,
// the template table, the look-up by id, the distance, and the monster's update and paint as far
// as its attached effects go.
#include <cstdint>
#include <memory>
#include <vector>

#include "world/MainObject.h"
#include "world/MobTemplate.h"

namespace qel {

class Char;
class mGraphics;

struct MobState {
  // By template id; replaced whole by each map blob, empty before the first. A slot may be empty
  // while the table is filled.
  std::vector<std::shared_ptr<MobTemplate>> arrMobTemplate;
};

class Mob : public MainObject {
 public:
  static MobState& st();
  // The template of templateId, or none when the table has no such entry.
  std::shared_ptr<MobTemplate> mobTemplate() const;

  // The monster of the current map with the id, or nullptr.
  static std::shared_ptr<Mob> gameAA(int mobId);

  using MainObject::gameAA;
  // The per-frame update: the attached effects (kind 1 with the status); the pets' following is
  // done by their owner's update.
  void gameAA();
  // The paint: back layer of the attached effects, the body, front layer (head offset 0).
  void gameAA(mGraphics& g);
  // The integer distance between two points: the square root of the sum of squares, rounded
  // down.
  static int gameAA(int x1, int y1, int x2, int y2);

  int16_t mobId = 0;   // the id by which the server names the monster
  int templateId = 0;  // index into the monster template table
  int x = 0, y = 0;
  int xFirst = 0, yFirst = 0;  // home; for a pet, the point it follows
  int dir = 1;                 // facing
  int w = 40, h = 40;
  int level = 0;
  int levelBoss = 0;
  int status = 0;
  int hp = 0;
  std::weak_ptr<Char> owner;  // the character a pet follows
};

}  // namespace qel
