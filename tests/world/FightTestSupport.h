#pragma once
// The own character's fights the way a player has them: the automatic fight started, held in
// place and ended with keys pressed and let go through the canvas, one in-game key update each,
// and the key updates that count the fight's counter down (starting it needs a weapon, a usable
// current skill and a focused monster); and a dash carried out.
#include <gtest/gtest.h>

#include <memory>

#include "host/GameCanvas.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"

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

// The own character's attack step for a dash (an attack of skill template 42 without a
// cool-down), which sets its attack lock; its current skill is kept.
inline void dash() {
  Char& me = Char::gI();
  auto t = std::make_shared<SkillTemplate>();
  t->id = 42;
  t->type = SkillTemplate::kAttack;
  auto s = std::make_shared<Skill>();
  s->template_ = t;
  const std::shared_ptr<Skill> kept = me.myskill;
  me.myskill = s;
  me.setAttack();
  me.myskill = kept;
}

}  // namespace qel::test
