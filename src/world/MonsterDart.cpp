/*
 * Flies monster darts that home in on a character or a training dummy. Both forms of fire put a
 * dart into the shared effect list, and update then steers it, moves it and removes it on a hit or
 * after too long a flight. Level, mirror and the trail of Domsang marks are shared between darts,
 * so one dart's update changes how others look. Velocities carry ten fraction bits, which are
 * shifted out when a position changes.
 */
#include "world/MonsterDart.h"

#include <array>
#include <cstdlib>

#include "host/GameCanvas.h"
#include "platform/GameError.h"
#include "platform/Res.h"
#include "platform/Slot.h"
#include "render/Image.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "world/Arrow.h"
#include "world/BuNhin.h"
#include "world/Char.h"
#include "world/Domsang.h"
#include "world/SmallImage.h"

namespace qel {

MonsterDartState& MonsterDart::st() {
  return Slot::current().state<MonsterDartState>();
}

void MonsterDart::setAngle(int angle) {
  this->angle = angle;
  vx = (va * Res::cosine(angle)) >> 10;
  vy = (va * Res::sine(angle)) >> 10;
}

void MonsterDart::fire(int x, int y, std::shared_ptr<BuNhin> b) {
  if (!b) throw GameError("dart without a dummy");
  auto d = std::make_shared<MonsterDart>();
  // typeAtt 1 makes update follow b; the other form leaves c set instead.
  d->b = std::move(b);
  d->typeAtt = 1;
  d->x = x;
  d->y = y;
  d->setAngle(180);
  Effect2::st().vEffect2.addElement(d);
}

void MonsterDart::fire(int x, int y, bool isBoss, int level, int idBoss, int dame, int dameMp,
                       std::shared_ptr<Char> c) {
  const Char& target = need(c, "dart without a target");
  // Replaces the level for darts already in flight too, since update and paint read the shared
  // value.
  setSharedLevel(level);
  auto d = std::make_shared<MonsterDart>();
  d->isBoss = isBoss;
  d->idBoss = idBoss;
  d->dame = dame;
  d->dameMp = dameMp;
  d->x = x;
  d->y = y;
  // A boss dart starts at 90, others at 240 or 300 depending on the side the target is on.
  d->setAngle(isBoss ? 90 : x > target.cx ? 240 : 300);
  d->c = std::move(c);
  Effect2::st().vEffect2.addElement(d);
}

// Turns by at most 15 degrees a call, and takes the target angle itself when it is nearer than
// that.
void MonsterDart::turn(int dx, int dy) {
  const int a = Res::angleOf(dx, dy);
  const int diff = a - angle;
  if (std::abs(diff) < 15) {
    angle = a;
    return;
  }
  // Within 64 pixels a turn of 90 degrees or more is refused, so the dart keeps its heading there.
  if (std::abs(diff) >= 90 && int64_t{dx} * dx + int64_t{dy} * dy <= 4096) return;
  // Takes the shorter way round: from 350 towards 10 the difference is -340, so 15 is added and
  // 365 wraps to 5.
  angle += (diff >= 0 && diff < 180) || diff < -180 ? 15 : -15;
  if (angle >= 360) angle -= 360;
  if (angle < 0) angle += 360;
}

void MonsterDart::update() {
  auto& s = st();
  const int level = sharedLevel();
  if (level >= 1)
    s.vDomsang.addElement(std::make_shared<Domsang>(x, y,
                                                    level >= 101  ? 2
                                                    : level >= 51 ? 5
                                                    : level >= 31 ? 4
                                                                  : 3));
  if (c) {
    ++life;
    const int dx = c->cx - x, dy = c->cy - c->ch / 2 - y;
    if (!((std::abs(dx) < 16 && std::abs(dy) < 16) || life >= 61)) {
      turn(dx, dy);
      // The speed grows by 1024 a call up to 8192, about one pixel more each time.
      if (va < 8192) va = static_cast<int16_t>(va + 1024);
      setAngle(angle);
      const int sx = (dx + vx) >> 10, sy = (dy + vy) >> 10;
      x += sx;
      y += sy;
      const int k = Arrow::direction(Res::angleOf(sx, -sy));
      frame = Arrow::ARROWINDEX[static_cast<size_t>(k)];
      setSharedMirror(Arrow::TRANSFORM[static_cast<size_t>(k)]);
    }
  }
  // A dart with c has already aged once above, so it reaches the limit of 61 on its 31st update; a
  // dummy's dart takes 61.
  ++life;
  int dx, dy;
  if (typeAtt == 0) {
    Char& target = need(c, "dart without a target");
    dx = target.cx - x;
    dy = target.cy - y;
    if (target.statusMe == 5 || target.statusMe == 14) {
      x += dx / 2;
      y += dy / 2;
    }
    dy -= 10;
    // Being within 16 pixels on both axes counts as a hit, and so does running out of life at any
    // distance.
    if ((std::abs(dx) < 16 && std::abs(dy) < 16) || life >= 61) {
      target.showHit(dame, dameMp, isBoss, idBoss);
      return removeFromEffect2();
    }
  } else {
    BuNhin& dummy = need(b, "dart without a dummy");
    dx = dummy.x - x;
    dy = dummy.y - y - 10;
    if ((std::abs(dx) < 16 && std::abs(dy) < 16) || life >= 61) {
      dummy.isInjure = true;
      return removeFromEffect2();
    }
  }
  turn(dx, dy);
  x += (dx + vx) >> 10;
  y += (dy + vy) >> 10;
  for (int i = 0; i < s.vDomsang.size();) {
    auto d = elementOrNull(s.vDomsang, i);
    if (!d) break;
    // After a removal the next mark slides into index i, so i must not advance.
    if (d->age())
      s.vDomsang.removeElementAt(i);
    else
      ++i;
  }
}

int MonsterDart::bossImage(int t) const {
  // Each image lasts four ticks, and phases from 16 on give -1, which paint skips. A cycle of 20
  // thus has four empty ticks, a cycle of 17 has one.
  auto phaseOf = [](int phase, std::array<int, 4> images) {
    return phase < 16 ? images[static_cast<size_t>(phase / 4)] : -1;
  };
  switch (idBoss) {
    case 114: return imod(t, 7) < 4 ? 1299 : 1307;
    case 115: return phaseOf(imod(t, 20), {1379, 1380, 1379, 1382});
    case 116: return phaseOf(imod(t, 17), {1399, 1400, 1401, 1402});
    case 139:
    case 144:
    case 163: return phaseOf(imod(t, 20), {1459, 1380, 1461, 1382});
    default: return -1;
  }
}

void MonsterDart::paint(mGraphics& g) {
  // A boss dart returns before the trail, so it paints only its own image.
  if (isBoss) {
    const int image = bossImage(GameCanvas::st().gameTick);
    if (image >= 0) SmallImage::drawSmallImage(g, image, x, y, 0, Graphics::kCentre);
    return;
  }
  const int level = sharedLevel();
  const auto& head = GameScr::st().imgEffMob;
  if (level >= 101)
    g.drawRegion(head, 0, frame * 23, 31, 23, sharedMirror(), x, y, Graphics::kTopLeft);
  else if (level >= 51)
    g.drawRegion(head, 0, 0, 14, 14, sharedMirror(), x, y, Graphics::kTopLeft);
  else if (level >= 1)
    g.drawRegion(head, 0, 0, 8, 8, sharedMirror(), x, y, Graphics::kTopLeft);
  auto& trail = st().vDomsang;
  for (int i = 0; i < trail.size(); ++i)
    if (auto d = elementOrNull(trail, i)) d->paint(g);
}

}  // namespace qel
