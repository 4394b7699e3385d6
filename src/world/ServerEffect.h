#pragma once
// An effect ordered by the server (or started by character and monster code): the frames of an
// effect template of the in-game screen's table played at a map point or over a character,
// a number of passes or until an end time.
#include <cstdint>
#include <memory>

#include "world/Effect2.h"

namespace qel {

class Char;
class EffectCharPaint;

// An effect template's frames played at a map point or over a character.
class ServerEffect : public Effect2 {
 public:
  // Each creator takes template id of GameScr.efs (GameError when there is no such entry) and
  // appends the effect to vEffect2.
  // At (x, y), loopCount passes, facing 1.
  static void playAt(int id, int x, int y, int16_t loopCount);
  // At (x, y), loopCount passes, facing dir (1 as stored, anything else mirrored).
  static void playAt(int id, int x, int y, int16_t loopCount, int dir);
  // Over c until now + seconds x 1000 (the product in 32 bits).
  static void playOnForSeconds(int id, std::shared_ptr<Char> c, int seconds);
  // Over c, loopCount passes.
  static void playOn(int id, std::shared_ptr<Char> c, int16_t loopCount);

  void paint(mGraphics& g) override;
  void update() override;

  std::shared_ptr<EffectCharPaint> eff;
  std::shared_ptr<Char> c;  // followed character; none for a fixed point
  int16_t loopCount = 0;
  int i0 = 0;           // current frame
  int64_t endTime = 0;  // 0 for a counted effect
  int x = 0, y = 0;
  int dir = 1;

 private:
  static std::shared_ptr<ServerEffect> make(int id);
  void end();
};

}  // namespace qel
