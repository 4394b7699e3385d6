#pragma once
// An effect of the slot's effect table played over a character or at a map point.
//
// Minimal form for the character record and the dispatcher: the creators that follow a character
// and that play at a point.
#include <cstdint>
#include <memory>

#include "world/Effect2.h"

namespace qel {

class Char;
class EffectCharPaint;

class ServerEffect : public Effect2 {
 public:
  // Starts effect id of GameScr efs over c, played loopCount times, at the end of vEffect2.
  // Throws GameError, adding nothing, when the table has no such effect.
  static void gameAA(int id, const std::shared_ptr<Char>& c, int16_t loopCount);
  // The same at the map point (x, y), facing 1.
  static void gameAA(int id, int x, int y, int16_t loopCount);

  std::shared_ptr<EffectCharPaint> eff;
  std::shared_ptr<Char> c;
  int16_t loopCount = 0;
  int i0 = 0;
  int64_t endTime = 0;
  int x = 0, y = 0;
  int dir = 1;
};

}  // namespace qel
