#pragma once
// A projectile fired by a monster at a character (or at a training dummy).
//
// Minimal form for the monsters: the two creators. The dart is kept in vEffect2 and neither
// flies nor hits yet.
#include <memory>

#include "world/Effect2.h"

namespace qel {

class Char;
class BuNhin;

struct MonsterDartState {
  int level = 0;  // of the last dart fired at a character; shared by every dart
};

class MonsterDart : public Effect2 {
 public:
  static MonsterDartState& st();
  static int sharedLevel() { return st().level; }

  // A dart at (x, y) aimed at the dummy b.
  static void gameAA(int x, int y, std::shared_ptr<BuNhin> b);
  // A dart at (x, y) aimed at c, carrying the hit it shows on arrival; stores level as every
  // dart's level.
  static void gameAA(int x, int y, bool isBoss, int level, int idBoss, int dame, int dameMp,
                     std::shared_ptr<Char> c);

  std::shared_ptr<Char> c;
  std::shared_ptr<BuNhin> b;
  int x = 0, y = 0;
  int dame = 0, dameMp = 0;
  int typeAtt = 0;  // 0 at c, 1 at b
  int idBoss = 0;
  bool isBoss = false;
};

}  // namespace qel
