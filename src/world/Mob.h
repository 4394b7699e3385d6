#pragma once
// A monster of the current map, or a character's pet.
//
// Minimal form for the request catalogue, the character update and targeting: the fields the
// attack requests and the target rules read, what the pets' following writes, the template
// table, the distance and the drawability test.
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
  // Whether the monster can be drawn now. Minimal form: false outside the view (x from cmx to
  // cmx + gW, y from cmy to cmy + gH + 30) and for templates 175, 179 and 202 in status 8, else
  // whether status is not 0.
  bool gameAD() const;

  int16_t mobId = 0;   // the id by which the server names the monster
  int templateId = 0;  // index into the monster template table
  int x = 0, y = 0;    // map pixels
  int xFirst = 0, yFirst = 0;  // home; for a pet, the point it follows
  int dir = 1;                 // facing
  int status = 0;      // 0 gone, 1 dying, 3 hit, 8 not drawn (some templates)
  int levelBoss = 0;   // boss grade 0 to 3
  std::weak_ptr<Char> owner;  // the character a pet follows
};

}  // namespace qel
