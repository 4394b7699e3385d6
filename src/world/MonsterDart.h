#pragma once
// A projectile fired by a monster at a character (or at a training dummy): it homes in on its
// target, turning at most 15 degrees a step and speeding up, leaves trail sprites behind and on
// arrival applies the hit and removes itself from vEffect2. Window thread only.
#include <cstdint>
#include <memory>

#include "platform/MyVector.h"
#include "world/Effect2.h"

namespace qel {

class Char;
class BuNhin;
class Domsang;

// What every monster dart of the slot shares (MonsterDart::st()).
struct MonsterDartState {
  int level = 0;     // of the last dart fired at a character; shared by every dart
  int regMirro = 0;  // head transform of the last steering step; shared by every dart
  MyVector<std::shared_ptr<Domsang>> vDomsang;  // the trail sprites of every dart
};

// A projectile fired by a monster at a character or a training dummy.
class MonsterDart : public Effect2 {
 public:
  static MonsterDartState& st();

  // A dart at (x, y) aimed at the dummy b, flying left (angle 180).
  static void fire(int x, int y, std::shared_ptr<BuNhin> b);
  // A dart at (x, y) aimed at c; stores level as every dart's level. A boss dart starts straight
  // down, another upwards, leaning towards the target (240 from its right, else 300).
  static void fire(int x, int y, bool isBoss, int level, int idBoss, int dame, int dameMp,
                   std::shared_ptr<Char> c);

  // Sets the flight direction (degrees, clockwise on screen) and the velocity from va.
  void setAngle(int angle);

  void paint(mGraphics& g) override;
  void update() override;

  // Deliberate: the level and the head transform are one pair for the whole slot, so the last
  // dart fired (or steered) sets the head and trail of every dart in flight.
  static int sharedLevel() { return st().level; }
  static void setSharedLevel(int level) { st().level = level; }
  static int sharedMirror() { return st().regMirro; }
  static void setSharedMirror(int transform) { st().regMirro = transform; }

  // Turns towards (dx, dy): straight onto it within 15 degrees, not at all when it is 90 or more
  // off and within 64 px, else 15 degrees its way.
  void turn(int dx, int dy);

  std::shared_ptr<Char> c;
  std::shared_ptr<BuNhin> b;
  int angle = 0;
  int vx = 0, vy = 0;  // 1/1024 px per update
  int x = 0, y = 0;
  int life = 0;
  int dame = 0, dameMp = 0;
  int typeAtt = 0;  // 0 at c, 1 at b
  int idBoss = 0;
  int frame = 0;
  int16_t va = 256;
  bool isBoss = false;

 private:
  // The small image of a boss dart at tick t, or -1 for none.
  int bossImage(int t) const;
};

}  // namespace qel
