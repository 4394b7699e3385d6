#pragma once
// An effect of the slot's effect table played over a character or at a map point.
//
// Minimal form for the character record and the monsters: the creators at a point and over a
// character. The effect is kept in vEffect2 and neither updated nor drawn yet.
#include <cstdint>
#include <memory>

#include "world/Effect2.h"

namespace qel {

class Char;
class EffectCharPaint;

class ServerEffect : public Effect2 {
 public:
  // Each creator takes template id of GameScr efs (GameError, adding nothing, when there is no
  // such entry) and appends the effect to vEffect2.
  // At (x, y), loopCount passes, facing 1.
  static void gameAA(int id, int x, int y, int16_t loopCount);
  // At (x, y), loopCount passes, facing dir (1 as stored, anything else mirrored).
  static void gameAA(int id, int x, int y, int16_t loopCount, int dir);
  // Over c, loopCount passes.
  static void gameAA(int id, const std::shared_ptr<Char>& c, int16_t loopCount);

  std::shared_ptr<EffectCharPaint> eff;
  std::shared_ptr<Char> c;  // followed character; none for a fixed point
  int16_t loopCount = 0;
  int i0 = 0;
  int64_t endTime = 0;
  int x = 0, y = 0;
  int dir = 1;

 private:
  static std::shared_ptr<ServerEffect> make(int id);
};

}  // namespace qel
