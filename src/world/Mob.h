#pragma once
// A monster of the current map, or a character's pet.
//
// Minimal form for the request catalogue, the map data reader, the character update, the
// dispatcher, the effects and targeting: the fields they read and write, the constructor of the
// map entry and the pets, what the pets' following writes, the template table, the look-up by
// id, the distance, the drawability test, and the monster's update and paint as far as its
// attached effects go.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/MyVector.h"
#include "world/MainObject.h"
#include "world/MobTemplate.h"

namespace qel {

class Char;
class EggMonters;
class mGraphics;

struct MobState {
  // By template id; replaced whole by each map blob, empty before the first. A slot may be empty
  // while the table is filled.
  std::vector<std::shared_ptr<MobTemplate>> arrMobTemplate;
  MyVector<std::shared_ptr<EggMonters>> vEggMonter;  // the eggs shown on the map
};

class Mob : public MainObject {
 public:
  static MobState& st();

  Mob() = default;
  // The values in the order the game passes them; x and y are also the first position. The
  // templates 168, 175, 177, 179 and 202 always start in status 8. `addedByServer` is set only
  // for a monster the server adds to a map already entered.
  Mob(int16_t mobId, bool isDisable, bool isDontMove, bool isFire, bool isIce, bool isWind,
      int templateId, int sys, int hp, int level, int maxHp, int x, int y, int status,
      int levelBoss, bool isBoss, bool addedByServer);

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
  // Whether the monster can be drawn now. Minimal form: false outside the view (x from cmx to
  // cmx + gW, y from cmy to cmy + gH + 30) and for templates 175, 179 and 202 in status 8, else
  // whether status is not 0.
  bool gameAD() const;

  int16_t mobId = 0;   // the id by which the server names the monster
  int templateId = 0;  // index into the monster template table
  bool isDisable = false, isDontMove = false, isFire = false, isIce = false, isWind = false;
  int sys = 0;
  int hp = 0, maxHp = 0;
  int level = 0;
  int x = 0, y = 0;
  int xFirst = 0, yFirst = 0;  // home; for a pet, the point it follows
  int status = 0;              // 0 dead, 1 dying, 3 attacking, 5 revived, ...
  int levelBoss = 0;  // boss grade 0 to 3
  bool isBoss = false;
  int dir = 1;  // facing
  int w = 40, h = 40;
  std::weak_ptr<Char> owner;  // the character a pet follows
};

}  // namespace qel
