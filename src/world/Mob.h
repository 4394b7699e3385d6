#pragma once
// A monster of the current map.
//
// Minimal form for the request catalogue and the dispatcher: the fields they read and write and
// the constructor of the map entry and the pets.
#include <cstdint>
#include <memory>

#include "platform/MyVector.h"

namespace qel {

class EggMonters;

struct MobState {
  MyVector<std::shared_ptr<EggMonters>> vEggMonter;  // the eggs shown on the map
};

class Mob {
 public:
  static MobState& st();

  Mob() = default;
  // The values in the order the game passes them; x and y are also the first position. The
  // templates 168, 175, 177, 179 and 202 always start in status 8. `addedByServer` is set only
  // for a monster the server adds to a map already entered.
  Mob(int16_t mobId, bool isDisable, bool isDontMove, bool isFire, bool isIce, bool isWind,
      int templateId, int sys, int hp, int level, int maxHp, int x, int y, int status,
      int levelBoss, bool isBoss, bool addedByServer);

  int16_t mobId = 0;   // the id by which the server names the monster
  int templateId = 0;  // index into the monster template table
  bool isDisable = false, isDontMove = false, isFire = false, isIce = false, isWind = false;
  int sys = 0;
  int hp = 0, maxHp = 0;
  int level = 0;
  int x = 0, y = 0, xFirst = 0, yFirst = 0;
  int status = 0;  // 0 dead, 1 dying, 3 attacking, 5 revived, ...
  int levelBoss = 0;
  bool isBoss = false;
  int dir = 1;  // facing
};

}  // namespace qel
