/*
 * Scatters falling particles around the camera, then moves them in update and draws them in paint,
 * with positions held in tenths of a map pixel. The constructor fills the list and makes the frame
 * set for its type, which later effects in the slot reuse. Particles that drop too low go through
 * respawnParticle instead of being removed, so update never changes the list's size.
 */
#include "world/AnimateEffect.h"

#include <string>

#include "host/GameCanvas.h"
#include "platform/GameError.h"
#include "platform/Res.h"
#include "platform/Slot.h"
#include "render/Display.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "screen/GameScr.h"

namespace qel {

namespace {

int rnd(int n) {
  return Res::r().nextInt(n);
}

}  // namespace

AnimateEffectState& AnimateEffect::st() {
  auto& s = Slot::current().state<AnimateEffectState>();
  if (!s.setUp) {
    // Raised before the loads, so a picture that fails to load is not tried again on later calls.
    s.setUp = true;
    s.imgTuyet = Image::_createImage("/x" + std::to_string(Display::zoomLevel()) + "/u/tuyet.png");
    s.imgCoBay = GameCanvas::loadImage("/u/cobay.png");
  }
  return s;
}

AnimateEffect::AnimateEffect(int type, int flag, int count)
    : number(count), type(static_cast<int8_t>(type)) {
  auto& s = st();
  if (type == 1) {
    if (!s.img) s.img.emplace(s.imgCoBay, 16, 10);
    number = 10;
  } else if (type == 3) {
    if (!s.imgSnow) s.imgSnow.emplace(s.imgTuyet, 5, 5);
  }
  const auto& c = GameCanvas::st();
  const auto& scr = GameScr::st();
  for (int i = 0; i < number; ++i) {
    auto p = std::make_shared<Position>();
    p->x = (scr.cmx - 20 + 5 * rnd((c.w + 40) / 5)) * 10;
    p->y = (scr.cmy - 20 + 5 * rnd(c.h / 5)) * 10;
    p->layer = type == 3 ? rnd(3) : rnd(4);
    // The limit is 16, 20 or 24, a multiple of 4, which keeps the frame index in paint at 0 to 3:
    // with 20, phase 19 gives 19 / 5 = 3.
    p->phaseLimit = 16 + 4 * rnd(3);
    p->v = rnd(2) - 1;
    p->phase = rnd(p->phaseLimit);
    list.addElement(p);
  }
}

void AnimateEffect::respawnParticle(Position& p) {
  const auto& c = GameCanvas::st();
  const auto& scr = GameScr::st();
  p.x = (scr.cmx - 20 + 5 * rnd((c.w + 40) / 5)) * 10;
  p.y = (scr.cmy - c.hh + 5 * rnd(c.h / 5)) * 10;
  p.layer = type == 3 ? rnd(3) : rnd(4);
}

// Layer 2 gets no shift, and each layer below it adds a sixth of cmx: at cmx 600, layer 1 gets 100
// and layer 0 gets 200.
int AnimateEffect::parallax(int layer) {
  return idiv((2 - layer) * GameScr::st().cmx * 20, 120);
}

void AnimateEffect::update() {
  if (type != 1 && type != 3) return;
  const auto& c = GameCanvas::st();
  const auto& scr = GameScr::st();
  for (int i = 0; i < number; ++i) {
    auto p = elementOrNull(list, i);
    if (!p) break;
    if (type == 1) {
      p->y += 10;
      p->x += 10 * p->v;
      if (++p->phase >= p->phaseLimit) p->phase = 0;
      const int X = p->x / 10, Y = p->y / 10;
      if (Y > scr.cmy + c.h - (3 - p->layer) * 40 || X < scr.cmx - c.hw || X > scr.cmx + c.w + c.hw)
        respawnParticle(*p);
      continue;
    }
    p->y += 5 * (p->layer + 1);
    p->x += 2 * (p->layer + 1);
    if (p->y / 10 > scr.cmy + c.h - (3 - p->layer) * 30) respawnParticle(*p);
    const int P = parallax(p->layer);
    // The wrap equals the view plus 10 pixels on each side: with w 320, a flake 11 pixels left of
    // the view moves 340 right to 329, within the right bound of 330.
    if (P + p->x / 10 < scr.cmx - 10) p->x += (c.w + 20) * 10;
    if (P + p->x / 10 > scr.cmx + c.w + 10) p->x -= (c.w + 20) * 10;
  }
}

void AnimateEffect::paint(mGraphics& g) {
  // Undoes any translation left on g, since the camera is subtracted by hand below.
  g.translate(-g.getTranslateX(), -g.getTranslateY());
  const auto& c = GameCanvas::st();
  g.setClip(0, -200, c.w, c.h + 200);
  auto& s = st();
  const auto& scr = GameScr::st();
  for (int i = 0; i < number; ++i) {
    auto p = elementOrNull(list, i);
    if (!p) break;
    const int X = p->x / 10, Y = p->y / 10;
    if (type == 1 && s.img) {
      s.img->drawFrame(idiv(p->phase, p->phaseLimit / 4), X - scr.cmx, Y - scr.cmy, 0,
                       Graphics::kCentre, g);
    } else if (type == 3 && s.imgSnow && p->layer >= 1) {
      s.imgSnow->drawFrame(p->layer, parallax(p->layer) + X - scr.cmx, Y - scr.cmy, 2,
                           Graphics::kTopLeft, g);
    }
  }
}

}  // namespace qel
