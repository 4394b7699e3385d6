/*
 * Moves and draws souls in two modes, fixed by the constructor used. A burst lets five particles
 * climb in a zigzag about its centre until one passes above y 0. A single soul rises to ydest,
 * then homes in on its character until it arrives or its countdown runs out. Both end by leaving
 * the slot's vMobSoul.
 */
#include "world/MobSoul.h"

#include <cstdlib>

#include "host/GameCanvas.h"
#include "platform/Res.h"
#include "render/Graphics.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/SmallImage.h"

namespace qel {

MobSoul::MobSoul(int x, int y) : type(2), xdest(x), dir{1, -1, 1, -1, 1} {
  for (int& px : x0) px = x - 20 + Res::r().nextInt(40);
  y0.fill(y - 10);
}

MobSoul::MobSoul(int x, int y, std::shared_ptr<Char> c)
    : type(1), c(std::move(c)), x(x), y(y), ydest(y - 20 - Res::r().nextInt(40)), status(1) {}

void MobSoul::removeSelf() {
  // The aliasing constructor makes a non-owning pointer to this, which equals the list's own
  // pointer by address.
  GameScr::st().vMobSoul.removeElement(std::shared_ptr<MobSoul>(std::shared_ptr<MobSoul>(), this));
}

void MobSoul::update() {
  const int tick = GameCanvas::st().gameTick;
  if (type == 2) {
    for (size_t i = 0; i < x0.size(); ++i) {
      y0[i] -= tick % 5;
      x0[i] += dir[i] == -1 ? -1 : 1;
      if (x0[i] <= xdest - 20 || x0[i] >= xdest + 20) dir[i] = -dir[i];
      if (y0[i] < 0) removeSelf();
    }
    return;
  }
  if (!c) {
    removeSelf();
    return;
  }
  if (status == 1) {
    if (y > ydest) {
      y -= 2;
      x += 1 - tick % 3;
    } else {
      status = 2;
    }
    timeFollow = 100;
    return;
  }
  --timeFollow;
  const int dx = c->cx - x, dy = c->cy - y;
  // The slow tenth step needs both axes far: at dx 200, dy 30 the soul moves 50 across, a quarter.
  if (std::abs(dx) >= 50 && std::abs(dy) >= 50) {
    x += dx / 10;
    y += dy / 10;
  } else {
    x += dx / 4;
    y += dy / 4;
  }
  if (timeFollow >= 0) {
    if (std::abs(c->cx - x) < 10 && std::abs(c->cy - y) < 10) removeSelf();
    return;
  }
  // After 100 following frames the soul sits on the character for five more, then goes.
  x = c->cx;
  y = c->cy - c->ch / 2;
  if (timeFollow < -5) removeSelf();
}

void MobSoul::paint(mGraphics& g) const {
  const int id = GameCanvas::st().gameTick % 5 < 3 ? 1434 : 1433;
  if (type == 1) {
    SmallImage::drawSmallImage(g, id, x, y, 0, Graphics::kCentre);
    return;
  }
  for (size_t i = 0; i < x0.size(); ++i)
    SmallImage::drawSmallImage(g, id, x0[i], y0[i], 0, Graphics::kCentre);
}

}  // namespace qel
