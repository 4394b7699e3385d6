#pragma once
// The own character's fights the way a player has them: the automatic fight started, held in
// place and ended with keys pressed and let go through the canvas, one in-game key update each,
// and the key updates that count the fight's counter down (starting it needs a weapon, a usable
// current skill and a focused monster).
#include <gtest/gtest.h>

#include "host/GameCanvas.h"
#include "screen/GameScr.h"
#include "world/Char.h"

namespace qel::test {

// Key codes of the fire key and the left and right keys.
constexpr int kFireCode = -5, kLeftCode = -3, kRightCode = -4;

// One in-game key update at the canvas's next frame tick, the key of that code (0: none) pressed
// before it and let go after it. A press stays recorded until something takes it, as it does in
// the game.
inline void keyFrame(int keyCode = 0) {
  ++GameCanvas::st().gameTick;
  if (keyCode != 0) GameCanvas::keyPressed(keyCode);
  GameScr::gI().updateKey();
  if (keyCode != 0) GameCanvas::keyReleased(keyCode);
}

// Fire pressed until the automatic fight starts (twice at most), then key updates until its
// counter is down to `counter` (10 to 1).
inline void startAutoFight(int counter = 1) {
  for (int i = 0; i < 2 && GameScr::st().auto_ == 0; ++i) keyFrame(kFireCode);
  ASSERT_NE(GameScr::st().auto_, 0) << "the fire key started no automatic fight";
  for (int i = 0; i < 10 && GameScr::st().auto_ > counter; ++i) keyFrame();
  ASSERT_EQ(GameScr::st().auto_, counter);
}

// A third fire press while the fight runs: it holds its place.
inline void holdPlace() {
  keyFrame(kFireCode);
}

// A direction pressed ends the fight and its hold: the one behind the own character, which
// standing only turns round. Turning leaves the press recorded (it would end the next fight at
// once); it is dropped here.
inline void endAutoFight() {
  const bool right = Char::gI().cdir == 1;
  keyFrame(right ? kLeftCode : kRightCode);
  GameCanvas::st().keyPressedz[right ? 4 : 6] = false;
}

}  // namespace qel::test
