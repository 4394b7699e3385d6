// The monster's per-frame update: the entry steps, the status procedures (death fall, stand,
// landed wait, walk, drop, hurt, hidden, template animation) and the walking and flying step.
// The attack procedures are in Mob_attack.cpp.
#include <cstdlib>
#include <exception>

#include "autoplay/Auto.h"
#include "autoplay/Code.h"
#include "host/GameCanvas.h"
#include "platform/Clock.h"
#include "platform/GameError.h"
#include "platform/Res.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Mob.h"
#include "world/Mob_helpers.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"
#include "world/TileMap.h"
#include "world/TileSetTables.h"

namespace qel {

namespace mob {

int tick() {
  return GameCanvas::st().gameTick;
}

int64_t absDiff(int a, int b) {
  return std::llabs(static_cast<int64_t>(a) - b);
}

bool onGround(int x, int y) {
  return TileMap::st().size != 0 && TileMap::cellHasFlags(x, y, tileset::kGround);
}

}  // namespace mob

using mob::absDiff;
using mob::tick;

// A failed step is printed and the next call tries again. A failure in status 3 also ends the
// attack, so the monster is not left in it.
void Mob::update() {
  try {
    step();
  } catch (const std::exception& e) {
    printBoundary("Mob.update", e);
    if (status == 3) endAttack();
  }
}

// The checks run in a fixed order: drawable frame, inactive state, pending hit, death, then the
// procedure for the status. The death check comes last before the switch, so it overrides the
// status set by the earlier ones.
void Mob::step() {
  const auto tp = mobTemplate();
  if (!tp || !tp->imgs) return;
  const MobTemplate& t = *tp;
  // A non-boss whose current picture is absent skips the whole step, its timers included. A boss
  // frame may index frameBoss instead of the pictures, so it is not checked here.
  if (!isBoss && (frame < 0 || frame >= static_cast<int>(t.imgs->size()) ||
                  !(*t.imgs)[static_cast<size_t>(frame)]))
    return;
  if (status == 0) return;
  if (!cFocus && (templateId == 168 || templateId == 175 || templateId == 179)) status = 8;
  // An attack that left status 3 before its hit was shown delivers it here, once: the flag and the
  // target are cleared right after.
  if (status != 3 && isBusyAttackSomeOne) {
    if (cFocus) showHit(t);
    cFocus = nullptr;
    isBusyAttackSomeOne = false;
  }
  // A death started while hurt keeps the hurt pose until the hurt state ends.
  if (hp < 1 && mobId != -1 && !(status == 7 && injureThenDie && injureBy)) status = 1;
  switch (status) {
    case 1: deathFall(t); break;
    case 2: stand(t); break;
    case 3: attack(t); break;
    case 4: landedWait(); break;
    case 5: walk(t); break;
    case 6: drop(); break;
    case 7: pxw(); break;
    case 8: frame = 0; break;
    case 9:
      // The animation plays until it reaches frame 1, then the monster goes to status 8, which
      // holds frame 0.
      frame = animationFrame(tick());
      if (frame == 1) status = 8;
      break;
    default: break;
  }
  travellingAttackStep();
  if (removeWhenDie && hp < 1) {
    // This pointer refers to the monster without owning it, so its end does not delete the
    // monster. It serves only to find the entry in the lists.
    const std::shared_ptr<Mob> self(std::shared_ptr<Mob>(), this);
    GameScr::st().vMob.removeElement(self);
    if (levelBoss >= 1) Auto::st().vMob.removeElement(self);
  }
  MainObject::updateEffects(1, status);
}

void Mob::showHit(const MobTemplate& t) {
  need(cFocus, "monster hit without a target").showHit(dame, dameMp, isBoss, t.mobTemplateId);
}

// Reads the sequence at bossStep without advancing it; stand and walk do the advancing.
int Mob::moveFrame(const MobTemplate& t) const {
  return at(mob::present(t.frameBossMove, "monster without a move sequence"), bossStep);
}

// p1 is the downward speed, p2 the sideways speed and p3 the pause between bounces. From the throw
// with p1 -5 the body rises 4, 3, 2 and 1 pixels, hangs for one call, then falls faster and faster
// until it leaves the area tested below.
void Mob::deathFall(const MobTemplate& t) {
  isDisable = isDontMove = isFire = isIce = isWind = false;
  if (templateId == 98 || templateId == 99) {
    // These templates stay in place while paintSinking plays its last step, which ends at 1200.
    if (Clock::now() - timeStartDie >= 1201) status = 0;
    return;
  }
  ++p1;
  y += p1;
  // The skill that shapes the slide is read from the character of interest, or else from the
  // player's own, not from injureBy.
  const std::shared_ptr<Char> ref = st().interestChar ? st().interestChar : Char::gIPtr();
  if (ref->myskill) {
    if (auto skill = ref->myskill->template_.lock()) {
      // Skill ids from 73 on speed the slide up by 5 every ninth tick. Lower ids slow it by 1
      // every second tick, down to a last speed of 1, so 8 becomes 7, 6 and so on.
      if (skill->id >= 73) {
        if (tick() % 9 == 0) {
          if (p2 >= 2)
            p2 += 5;
          else if (p2 <= -2)
            p2 -= 5;
        }
      } else if (tick() % 2 == 0) {
        if (p2 >= 2)
          --p2;
        else if (p2 <= -2)
          ++p2;
      }
    }
  }
  x += p2;
  switch (templateId) {
    case 168:
    case 176:
    case 177:
    case 179:
    case 180:
    case 191: frame = 7; break;
    case 173:
    case 184:
    case 209:
    case 210: frame = 6; break;
    case 174: frame = 10; break;
    case 193: frame = 5; break;
    case 187: frame = 9; break;
    case 175: frame = 8; break;
    case 178:
    case 181:
    case 183:
    case 185:
    case 188:
    case 192:
    case 194: frame = 4; break;
    case 170:
    case 186:
    case 189:
    case 190:
    case 195:
    case 196:
    case 197: frame = 3; break;
    default: frame = isBoss ? 10 : 2;
  }
  const auto& s = GameScr::st();
  // Out of the area, counted in cells of 24 pixels, the monster is put back to full hp and status
  // 0, where step does nothing more.
  if (y > s.gssye * 24 || x < s.gssx * 24 || x > s.gssxe * 24) {
    p1 = p2 = 0;
    x = y = 0;
    hp = t.hp;
    status = 0;
    frame = templateId >= 168 ? resetFrame(tick()) : 0;
    hurtTimer = 0;
    return;
  }
  if (p3 == 0 && mob::onGround(x, y)) {
    // A fall at speed 12 bounces back at -4, one at 3 at -3. p3 then skips the ground test for the
    // next 15 calls; after a bounce at -4 these carry the body 60 pixels lower, through the
    // ground.
    p1 = p1 < 5 ? -p1 : -4;
    p3 = 16;
  }
  if (p3 >= 1) --p3;
}

void Mob::stand(const MobTemplate& t) {
  hurtTimer = 0;
  const int64_t now = Clock::now();
  // Needs both enough calls and enough time since timeStatus. The limit varies with mobId to keep
  // monsters from leaving together: mobId 37 needs p1 above 17.
  auto rested = [&](int limit) { return p1 > limit && now >= timeStatus + st().timewait; };
  if (isBoss && templateId >= 211) {
    if (t.frameBossMove) {
      ++p1;
      if (tick() % 2 == 0) ++bossStep;
      if (bossStep >= static_cast<int>(t.frameBossMove->size())) bossStep = 0;
      frame = moveFrame(t);
    }
    if (rested(mobId % 10 + 10)) {
      status = 5;
      p1 = 0;
    }
    return;
  }
  if (t.type >= 0 && t.type <= 3) {
    switch (templateId) {
      case 173:
      case 175:
      case 176:
      case 177:
      case 179:
      case 180:
      case 181:
      case 183:
      case 184:
      case 185:
      case 209:
      case 210: frame = 1; break;
      case 174: frame = 4; break;
      case 168: frame = 6; break;
      default: frame = 0;
    }
    ++p1;
    if (rested(mobId % 10 + 10)) status = 5;
    // Replaces the frame chosen by the switch for a boss: frame 1 on two ticks of every 101,
    // otherwise 0.
    if (isBoss) frame = tick() % 101 < 2 ? 1 : 0;
  } else if (t.type == 4 || t.type == 5) {
    frame = isBoss              ? moveFrame(t)
            : templateId >= 168 ? walkingFrame(tick())
            : tick() % 4 < 2    ? 1
                                : 0;
    ++p1;
    // Types 4 and 5 wait for three calls at most and do not look at the clock.
    if (p1 > mobId % 3) status = 5;
  }
}

void Mob::landedWait() {
  hurtTimer = 0;
  frame = 0;
  ++p1;
  if (p1 > mobId % 5 + 40) {
    // Lifts the monster off the row edge that moveStep snapped it to, so it does not start out on
    // the ground cell.
    y -= 2;
    status = 5;
    p1 = 0;
  }
}

void Mob::walk(const MobTemplate& t) {
  // The sequence advances every fourth tick here, and moveStep then picks the frame from it.
  if (isBoss && tick() % 4 == 0) {
    const Bytes& seq = mob::present(t.frameBossMove, "monster without a move sequence");
    if (++bossStep > static_cast<int>(seq.size()) - 1) bossStep = 0;
  }
  hurtTimer = 0;
  moveStep();
}

void Mob::drop() {
  hurtTimer = 0;
  ++p1;
  y += p1;
  // The fall may pass yFirst in its last step, so y is set back to it exactly.
  if (y >= yFirst) {
    y = yFirst;
    p1 = 0;
    status = 5;
  }
}

// Holds the hurt pose while hurtTimer runs, then goes on to the death throw, to standing or to
// walking.
void Mob::pxw() {
  if (Code::st().isABangBoss) return;
  if (isBoss)
    frame = templateId == 203 || templateId == 204 ? 9
            : templateId == 139                    ? 4
            : templateId == 160                    ? 12
                                                   : 10;
  else
    frame = 2;
  // Runs after the defaults above and overrides them for bosses and others alike.
  switch (templateId) {
    case 169:
    case 170:
    case 171:
    case 172:
    case 182: frame = 3; break;
    case 141: frame = 13; break;
    case 168:
    case 176:
    case 177:
    case 179:
    case 180: frame = 7; break;
    case 173:
    case 184: frame = 6; break;
    case 178:
    case 181:
    case 185:
    case 202: frame = 4; break;
    case 174: frame = 10; break;
    case 183: frame = 5; break;
    case 175: frame = 8; break;
    default: break;
  }
  // A timer of 3 holds the pose for two calls, and the third goes on.
  if (--hurtTimer >= 1) return;
  if ((injureBy && injureThenDie) || hp == 0) {
    status = 1;
    // The body is thrown the way the attacker faces, 8 pixels a call, with a small hop that
    // deathFall carries on.
    p2 = 8 * need(injureBy, "hurt without an attacker").cdir;
    p1 = -5;
    p3 = 0;
  } else {
    const Char& by = need(injureBy, "hurt without an attacker");
    status = 5;
    dir = -by.cdir;
    // A survivor turns against the attacker's facing. Closer than 24 pixels it stands, otherwise
    // it walks.
    if (absDiff(x, by.cx) < 24) status = 2;
    p3 = p2 = p1 = hurtTimer = 0;
  }
  injureBy = nullptr;
}

void Mob::moveStep() {
  try {
    const auto tp = mobTemplate();
    const MobTemplate& t = need(tp, "missing monster template");
    if (Code::st().isABangBoss) return;
    if (injureThenDie) {
      status = 1;
      p2 = 8 * need(injureBy, "death without an attacker").cdir;
      p1 = -5;
      p3 = 0;
    }
    // Ice keeps the current frame, while the two states below go back to frame 0.
    if (isIce) return;
    if (isDontMove || isWind) {
      frame = 0;
      return;
    }
    const int tk = tick();
    // Bosses use their sequence, templates from 168 on the walking frames, and the rest swap frame
    // 1 and other every two ticks.
    auto walkFrame = [&](int other) {
      frame = isBoss ? moveFrame(t) : templateId >= 168 ? walkingFrame(tk) : tk % 4 < 2 ? 1 : other;
    };
    switch (t.type) {
      case 0:
        if (templateId == 176) status = 9;
        frame = 0;
        break;
      case 1:
      case 2:
      case 3: {
        int s = 0;
        // Speed 1 moves one pixel on even ticks and skips the rest of the step on odd ones. Speed
        // 2 alternates 2 and 1. From 3 on an odd mobId adds a pixel: speed 4 with mobId 7 moves 5.
        if (t.speed == 1) {
          if (tk % 2 != 0) return;
          s = 1;
        } else if (t.speed >= 3) {
          s = t.speed + mobId % 2;
        } else if (tk % 2 == 0) {
          s = t.speed;
        } else {
          s = t.speed == 0 ? 0 : t.speed - 1;
        }
        x += s * dir;
        // Stops to rest when the draw hits one chosen value, so a wider range means fewer rests.
        // stand measures its wait from the time stored here.
        if (Res::r().nextInt(t.rangeMove) == t.rangeMove / 3) {
          status = 2;
          timeStatus = Clock::now();
        }
        turnAtBand(t, templateId == 168 || templateId == 177);
        walkFrame(0);
        break;
      }
      case 4:
        if (templateId >= 236) {
          followOwner(t);
          break;
        }
        x += (t.speed + mobId % 2) * dir;
        flierDrift(t, templateId < 205 || templateId > 208);
        turnAtBand(t, templateId == 175 || templateId == 179);
        walkFrame(0);
        break;
      case 5: {
        x += (t.speed + mobId % 2) * dir;
        // Moves vertically on seven ticks of ten, with a jitter of one pixel. Speed 2, mobId 3 and
        // tick 14 give 1 + 2 + 1 = 4.
        if (tk % 10 >= 3) y += ((mobId + tk) % 2 + t.speed + mobId % 2) * dirV;
        const int band = t.rangeMove;
        if (x > xFirst + band || x < xFirst - band) {
          dir = x > xFirst + band ? -1 : 1;
          status = templateId == 175 || templateId == 179 ? 9 : 2;
          p1 = 0;
        }
        if (y > yFirst + 24) dirV = -1;
        // The upper limit shifts with the tick, from 20 to 29 pixels above yFirst.
        if (y < yFirst - tk % 10 - 20) dirV = 1;
        if (mob::onGround(x, y)) {
          if (tk % 10 >= 6) {
            const int size = TileMap::st().size;
            // Snaps to the top of the cell: with size 24, y 130 becomes 120. onGround has already
            // ruled out size 0.
            y = y / size * size;
            status = 4;
            p1 = 0;
          }
          dirV = -1;
        }
        walkFrame(3);
        break;
      }
      default: break;
    }
  } catch (const std::exception&) {
    // The step ends silently.
  }
}

// Turns only beyond the band: with xFirst 200 and range 50, 251 turns left, 149 turns right and
// 250 changes nothing.
void Mob::turnAtBand(const MobTemplate& t, bool animates) {
  const int band = t.rangeMove;
  if (x > xFirst + band)
    dir = -1;
  else if (x < xFirst - band)
    dir = 1;
  else
    return;
  if (animates) {
    status = 9;
    p1 = 0;
  }
}

// Without drift y stays fixed and paint supplies the bobbing instead. With it the bob is switched
// off, so the two do not add up.
void Mob::flierDrift(const MobTemplate& t, bool drifts) {
  const int tk = tick();
  if (drifts && tk % 10 >= 3) {
    bobIndex = -1;
    y += (t.speed + mobId % 2) * dirV;
  }
  if (y > yFirst + 24) dirV = -1;
  if (y < yFirst - tk % 10 - 20) dirV = 1;
}

// Without a living owner the monster stays where it is. Its band is measured from xFirst, not from
// the owner; the owner's state and distance only choose the speed and how it turns.
void Mob::followOwner(const MobTemplate& t) {
  const std::shared_ptr<Char> o = owner.lock();
  if (!o) return;
  const bool ownerStands = o->statusMe == 6 || o->statusMe == 1;
  int stepSize = t.speed;
  if (!ownerStands && distance(x, y, o->cx, o->cy) > t.rangeMove) stepSize = t.speed + 2;
  if (ownerStands) {
    // isright means the right edge was reached, so the monster goes left. The flags last until the
    // other edge, which keeps the direction steady in between.
    if (static_cast<int64_t>(x) - xFirst >= t.rangeMove) {
      isright = true;
      isleft = false;
    } else if (static_cast<int64_t>(xFirst) - x >= t.rangeMove) {
      isleft = true;
      isright = false;
    }
  } else {
    isright = isleft = false;
    turnAtBand(t, templateId == 175 || templateId == 179);
  }
  if (isright) dir = -1;
  if (isleft) dir = 1;
  x += (stepSize + mobId % 2) * dir;
  flierDrift(t, templateId < 205 || templateId > 208);
  frame = isBoss ? moveFrame(t) : templateId >= 168 ? walkingFrame(tick()) : tick() % 4 < 2 ? 1 : 0;
}

}  // namespace qel
