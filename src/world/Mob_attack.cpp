// The monster's attacks: the own attack on cFocus or bFocus with its strikes and the far strikes
// of framed monsters, the large framed attack, the framed, effect and travelling attacks, and
// the return home.
#include <cstdint>

#include "platform/GameError.h"
#include "screen/GameScr.h"
#include "world/BuNhin.h"
#include "world/Char.h"
#include "world/EffectAuto.h"
#include "world/Mob.h"
#include "world/Mob_helpers.h"
#include "world/MonsterDart.h"
#include "world/ServerEffect.h"

namespace qel {

using mob::absDiff;
using mob::tick;

namespace {

// An effect whose template is missing or bad plays nothing; the monster's step goes on.
template <class F>
void play(F&& f) {
  guard("Mob.effect", std::forward<F>(f));
}

void pointEffect(int id, int x, int y, int16_t loops) {
  play([&] { ServerEffect::playAt(id, x, y, loops); });
}

void charEffect(int id, const std::shared_ptr<Char>& c, int16_t loops) {
  play([&] { ServerEffect::playOn(id, c, loops); });
}

const Bytes& attackRow(const MobTemplate& t, int row) {
  return at(mob::present(t.frameBossAttack, "monster without attack sequences"), row);
}

}  // namespace

// The kind decides which reference must be set: 0 needs cFocus, 1 needs bFocus, and another value
// aims at (0, 0) without needing either.
std::pair<int, int> Mob::targetPoint() const {
  if (targetKind == 0) {
    const Char& c = need(cFocus, "monster attack without a character");
    return {c.cx, c.cy};
  }
  if (targetKind == 1) {
    const BuNhin& b = need(bFocus, "monster attack without a dummy");
    return {b.x, b.y};
  }
  return {0, 0};
}

bool Mob::approachesWhileFrozen(const MobTemplate& t) const {
  // Deliberate: the approach happens only while both isIce and isWind are set (visual only).
  return t.type != 0 && !isDontMove && isIce && isWind;
}

bool Mob::leftBand(const MobTemplate& t) const {
  // Both bounds belong to the band: with home at 200 and rangeMove 30, x 170 and x 230 are still
  // inside.
  return x < xFirst - t.rangeMove || x > xFirst + t.rangeMove;
}

void Mob::endAttack() {
  bossStep = 0;
  status = 2;
  // Both targets must go, because attack() tests them first and would otherwise return to
  // framedAttackStep.
  mobToAttack = nullptr;
  charToAttack = nullptr;
  p1 = p2 = 0;
}

// Picks one kind of attack per frame, in order of priority: a struck target, then a chosen effect,
// then the large framed bosses, then the own attack. In the own attack p1 is the phase, 0
// approaching and striking, 1 going home.
void Mob::attack(const MobTemplate& t) {
  if (mobToAttack || charToAttack) {
    framedAttackStep();
  } else if (idSkill_atk >= 0) {
    effectAttackStep();
  } else if (isBoss && templateId >= 211) {
    largeFramedAttack(t);
  } else if (p1 == 0) {
    ownApproach(t);
  } else if (p1 == 1) {
    returnHome(t, isBoss);
  }
}

// One frame of the approach: choose the picture, move, then decide whether to strike. The picture
// comes first because its number can itself end the approach.
void Mob::ownApproach(const MobTemplate& t) {
  const auto [tx, ty] = targetPoint();
  if (!isBoss) {
    // An ordinary monster takes an attack picture once it is within 24 pixels across; one of type
    // 0, which does not approach, takes it at any distance.
    if (absDiff(tx, x) < 24 || t.type == 0) {
      switch (templateId) {
        case 174:
        case 187: frame = attackFrame(tick()); break;
        case 168:
        case 176:
        case 177:
        case 179: frame = 6; break;
        case 175: frame = 7; break;
        case 173:
        case 180:
        case 181:
        case 183:
        case 184:
        case 202: frame = 3; break;
        default: frame = t.imgs && t.imgs->size() == 3 ? 0 : 3;
      }
    }
  } else {
    // Being near on one axis is enough for row 0: a target 200 across but 5 up or down still gets
    // it.
    const Bytes& row = attackRow(t, absDiff(tx, x) < 48 || absDiff(ty, y) < 10 ? 0 : 1);
    if (++bossStep >= static_cast<int>(row.size())) bossStep = 0;
    frame = at(row, bossStep);
  }
  // Frames 3, 6 and 7 mark the blow. Template 168 gets frame 6 above, so it strikes in this same
  // call, while 174 cycles through 5 to 9 and waits for 6 or 7.
  if (frame == 3 || frame == 6 || frame == 7) p1 = 1;
  if (approachesWhileFrozen(t)) x += (tx - x) / 3;
  if ((t.type == 4 || t.type == 5) && !isDontMove) y += (ty - y) / 10;
  if (leftBand(t)) p1 = 1;
  ++p2;
  const int64_t dx = absDiff(tx, x), dy = absDiff(ty, y);
  // The count in p2 bounds the approach: a target that cannot be reached is struck on the 13th
  // frame at the latest.
  bool strikes = (dx < 12 && dy < 12) || p2 >= 13 || p1 == 1;
  if (isBoss && dx < 48 && dy < 15) strikes = true;
  // These two templates also strike at the last step but one of row 0, which is step 4 of a row of
  // six.
  if ((templateId == 166 || templateId == 167) &&
      bossStep == static_cast<int>(attackRow(t, 0).size()) - 2)
    strikes = true;
  if (strikes) {
    // Set before the strike so that the next own-attack frame goes to returnHome and the blow is
    // not repeated.
    p1 = 1;
    strike(t, tx, ty);
  }
  dir = tx > x ? 1 : -1;
}

// Chooses between a direct hit and a ranged one by the distance after this frame's movement.
// Direct reach is 24 by 15 pixels, widened to 48 by 15 for a boss facing a character; against a
// dummy a boss keeps the narrower reach.
void Mob::strike(const MobTemplate& t, int tx, int ty) {
  const int64_t dx = absDiff(tx, x), dy = absDiff(ty, y);
  if (targetKind == 1) {
    BuNhin& b = need(bFocus, "monster attack without a dummy");
    if (dx < 24 && dy < 15)
      b.isInjure = true;
    else
      MonsterDart::fire(x - 5, y + 10 * dir - (isBoss ? 20 : 0), bFocus);
  } else if (!isBoss) {
    if (dx < 24 && dy < 15)
      showHit(t);
    else
      MonsterDart::fire(x - 5, y + 10 * dir, false, level, t.mobTemplateId, dame, dameMp, cFocus);
  } else if (dx < 48 && dy < 15) {
    showHit(t);
    nearStrike(t);
  } else {
    farStrike(t);
  }
  isBusyAttackSomeOne = false;
}

// Adds effects for a few templates; strike() has already shown the hit, so a template without a
// case loses nothing but decoration.
void Mob::nearStrike(const MobTemplate& t) {
  const Char& c = need(cFocus, "monster attack without a character");
  switch (t.mobTemplateId) {
    case 210:
      pointEffect(142, x + w / 2, y, 1);
      pointEffect(142, x - w / 2, y, 1);
      break;
    case 140:
      charEffect(112, cFocus, 1);
      pointEffect(109, c.cx - 40, c.cy, 1);
      pointEffect(109, c.cx + 40, c.cy, 1);
      break;
    case 114: charEffect(79, cFocus, 3); break;
    default: break;
  }
}

// Cases that break out of the switch end in showHit. Those that fire a dart return first, because
// the dart is handed dame and dameMp, and showing the hit here as well would report it twice.
void Mob::farStrike(const MobTemplate& t) {
  const std::shared_ptr<Char>& target = cFocus;
  const Char& c = need(target, "monster attack without a character");
  const int facing = c.cx > x ? 1 : -1;
  auto shake = [&] {
    // The screen shakes when the own character is the one struck, not when somebody else is.
    if (target.get() == &Char::gI()) {
      GameScr::st().shaking = 1;
      GameScr::st().count = 0;
    }
  };
  // The flanking effects at cx + 5 and cx - 5, then on the target; the hit shows.
  auto flanked = [&](int id) {
    pointEffect(id, c.cx + 5, c.cy, 1);
    pointEffect(id, c.cx - 5, c.cy, 1);
    charEffect(id, target, 1);
  };
  const int id = t.mobTemplateId;
  switch (id) {
    case 210:
    case 209:
      play([&] { ServerEffect::playAt(id == 210 ? 178 : 179, c.cx, c.cy, 1, facing); });
      return;
    case 114:
    case 115:
    case 144:
    case 163:
      // The offset depends on the facing: with dir 1 the dart starts at x, with dir -1 at x - 30.
      MonsterDart::fire(x + 15 * (dir - 1), y - 20, isBoss, levelBoss, id, dame, dameMp, target);
      return;
    case 139:
      MonsterDart::fire(x + 30 * dir, y - 30, isBoss, level, 139, dame, dameMp, target);
      return;
    case 116: charEffect(84, target, 2); break;
    case 138:
      shake();
      charEffect(83, target, 2);
      break;
    case 140:
    case 161:
      shake();
      charEffect(110, target, 2);
      pointEffect(104, c.cx - 20, c.cy, 2);
      pointEffect(104, c.cx + 20, c.cy, 2);
      break;
    case 141:
    case 162: charEffect(121, target, 1); break;
    case 164:
    case 165: charEffect(126, target, 1); break;
    case 160: charEffect(124, target, 2); break;
    case 166: flanked(92); break;
    case 167: flanked(112); break;
    case 198: flanked(142); break;
    case 199: flanked(143); break;
    case 200: flanked(144); break;
    case 201: flanked(108); break;
    case 203:
      flanked(149);
      charEffect(156, target, 1);
      break;
    case 204:
      flanked(153);
      charEffect(173, target, 1);
      break;
    default: return;
  }
  showHit(t);
}

void Mob::returnHome(const MobTemplate& t, bool resetStep) {
  // A monster that is frozen or may not move stays where it is, so away from home it remains in
  // this phase until it is free again.
  if (t.type != 0 && !isDontMove && !isIce && !isWind) {
    x += (xFirst - x) / 4;
    y += (yFirst - y) / 4;
  }
  // Division truncates, so a gap of 3 or less would no longer shrink; the limit of 5 ends the
  // return before that. A gap of 20 goes 15, 12, 9, 7, 6, 5, 4 and is home.
  if (absDiff(x, xFirst) < 5 && absDiff(y, yFirst) < 5) {
    status = 2;
    p1 = p2 = 0;
    if (resetStep) bossStep = 0;
  }
}

void Mob::largeFramedAttack(const MobTemplate& t) {
  if (p1 == 1) {
    returnHome(t, true);
    return;
  }
  if (p1 != 0) return;
  const auto [tx, ty] = targetPoint();
  // Steps advance on even ticks, so a picture lasts two ticks.
  if (tick() % 2 == 0) ++bossStep;
  const auto& rows = mob::present(t.frameBossAttack, "monster without attack sequences");
  const bool near = absDiff(tx, x) < 48 || absDiff(ty, y) < 10;
  // The row is chosen anew each frame while bossStep carries over, so the length test must follow
  // the choice: a step valid in one row may lie past the end of the other. A template with a
  // single row uses it at any distance.
  const Bytes& row = at(rows, near || rows.size() < 2 ? 0 : 1);
  if (bossStep >= static_cast<int>(row.size())) {
    bossStep = 0;
    p1 = 1;
  }
  frame = at(row, bossStep);
}

// With typeTool 0 an unset effect id falls back to 59; with typeTool 1 there is no fallback and
// nothing plays.
void Mob::playAttackEffect(int tx, int ty) {
  const int facing = tx > x ? 1 : -1;
  if (typeTool == 0) {
    const int id = idSkill_atk == -1 ? 59 : idSkill_atk;
    play([&] { ServerEffect::playAt(id, tx, ty, 1, facing); });
  } else if (typeTool == 1 && idSkill_atk >= 0) {
    play([&] { EffectAuto::playAt(idSkill_atk, tx, ty, 1, -1, facing); });
  }
}

// Attack on a struck character or monster, the character taking precedence if both are set. A boss
// plays its sequence here; an ordinary monster gets neither picture nor effect from this step,
// since travellingAttackStep carries it to the target and plays the effect there.
void Mob::framedAttackStep() {
  const auto tp = mobTemplate();
  const MobTemplate& t = need(tp, "missing monster template");
  if (p1 == 1) {
    returnHome(t, true);
    return;
  }
  if (p1 != 0) return;
  int tx = 0, ty = 0;
  if (charToAttack) {
    tx = charToAttack->cx;
    ty = charToAttack->cy;
  } else {
    const Mob& m = need(mobToAttack, "framed attack without a target");
    tx = m.x;
    ty = m.y;
  }
  targetKind = typeAtk;
  dir = tx > x ? 1 : 0;
  if (isBoss) {
    const Bytes& row = attackRow(t, typeAtk);
    // The step is raised before it is used, so a row of eight entered at step 0 shows entries 1 to
    // 7, plays the effect at 6 and ends when the step reaches 8.
    if (++bossStep >= static_cast<int>(row.size())) {
      endAttack();
      return;
    }
    if (bossStep == static_cast<int>(row.size()) - 2) playAttackEffect(tx, ty);
    frame = at(row, bossStep);
  }
  if (approachesWhileFrozen(t)) x += (tx - x) / 3;
  if (leftBand(t)) p1 = 1;
}

void Mob::effectAttackStep() {
  const auto tp = mobTemplate();
  const MobTemplate& t = need(tp, "missing monster template");
  if (p1 == 1) {
    returnHome(t, true);
    return;
  }
  if (p1 != 0) return;
  targetKind = typeAtk;
  const Char& c = need(cFocus, "effect attack without a character");
  // A template with speed 0 keeps its facing, though the effect below is still turned toward the
  // target.
  if (t.speed >= 1) dir = c.cx > x ? 1 : 0;
  const int facing = c.cx > x ? 1 : -1;
  auto effect = [&] { play([&] { ServerEffect::playAt(idSkill_atk, c.cx, c.cy, 1, facing); }); };
  if (isBoss) {
    const Bytes& row = attackRow(t, typeAtk);
    if (++bossStep >= static_cast<int>(row.size())) {
      endAttack();
      return;
    }
    // The effect comes with the last picture of the row here, one step later than in
    // framedAttackStep.
    if (bossStep == static_cast<int>(row.size()) - 1) effect();
    frame = at(row, bossStep);
  } else {
    effect();
  }
  if (approachesWhileFrozen(t)) x += (c.cx - x) / 3;
  if (leftBand(t)) p1 = 1;
}

// Carries an ordinary monster a quarter of the remaining way to its struck target per frame. A
// boss stays in place and is put into status 3, the status startAttack sets, with its target kept
// for framedAttackStep.
void Mob::travellingAttackStep() {
  if (mobToAttack) {
    if (isBoss) {
      status = 3;
    } else {
      // The copy keeps the target alive for the rest of this block, even once mobToAttack is
      // cleared.
      const std::shared_ptr<Mob> m = mobToAttack;
      x += (m->x - x) / 4;
      y += (m->y - y) / 4;
      dir = m->x > x ? 1 : 0;
      // A target that is dying or gone ends the flight early, with the effect played at its last
      // position. Otherwise arrival means under 20 pixels on both axes: a still target 100 away is
      // reached in six frames, at 75, 57, 43, 33, 25 and 19.
      if (m->status == 1 || m->status == 0 || (absDiff(m->x, x) < 20 && absDiff(m->y, y) < 20)) {
        playAttackEffect(m->x, m->y);
        mobToAttack = nullptr;
      }
    }
  }
  if (charToAttack) {
    if (isBoss) {
      status = 3;
      return;
    }
    const std::shared_ptr<Char> c = charToAttack;
    x += (c->cx - x) / 4;
    y += (c->cy - y) / 4;
    dir = c->cx > x ? 1 : 0;
    // The same ending for a character: status 5 or 14 stops the flight wherever the monster is.
    if (c->statusMe == 5 || c->statusMe == 14 ||
        (absDiff(c->cx, x) < 20 && absDiff(c->cy, y) < 20)) {
      playAttackEffect(c->cx, c->cy);
      charToAttack = nullptr;
    }
  }
}

}  // namespace qel
