// The rider on a motorbike, wolf or horse: the mount's picture by template, grade, state and
// facing, the exhaust flames and eye glint, and the riding head and body or their costumes.
#include "host/GameCanvas.h"
#include "platform/GameError.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/CharPaint.h"
#include "world/Item.h"
#include "world/Part.h"
#include "world/SmallImage.h"

namespace qel {

// px and py place the costumes, while the built-in pictures start from cx and cy: sx shifts the
// head and bx the body, v moves both down, and headLift and c raise them.
void Char::paintRider(mGraphics& g, const Part& h, int px, int py, int sx, int bx, int v, int c,
                      int headLift) {
  const int d = charpaint::sign(*this), t = charpaint::mirror(*this);
  const auto& q = at(at(CharInfo, 0), 0);
  const PartImage& i0 = need(at(h.pi, q[0]), "head image");
  // The test is for the effect, not the id, so the built-in head is drawn whenever getPartEffect
  // returns nothing. The body below works alike.
  if (getPartEffect(ID_HAIR, false)) {
    paintHairCostume(g, px, py, 2);
  } else {
    // Must run before the draw call, which reads the offsets it sets.
    const int k = mountedHeadImage();
    SmallImage::drawSmallImage(g, k, cx + sx + headMountDx * d,
                               cy - q[2] + i0.dy + v + headMountDy - headLift, t,
                               Graphics::kTopCentre);
  }
  if (getPartEffect(ID_Body, false)) {
    paintBodyCostume(g, px, py, 2);
  } else {
    const int k = mountedBodyImage();
    // The body's bottom edge sits one leg height above cy: with H 20, v 1, bodyMountDy -2 and c 8
    // it is at cy - 29.
    const int H = at(need(SmallImage::st().smallImg, "atlas"), mountedLegImage())[4];
    SmallImage::drawSmallImage(g, k, cx + bx + bodyMountDx * d, cy - H + v + bodyMountDy - c, t,
                               Graphics::kBottomCentre);
  }
  paintMaskCostume(g, px, py, 2);
}

void Char::paintMotoRide(mGraphics& g, const Part& h, bool anyCostume) {
  const int tick = GameCanvas::st().gameTick;
  const int d = charpaint::sign(*this), t = charpaint::mirror(*this);
  const auto x = motoFlameFrames();
  // With three flame frames the counter runs 0, 1, 2 and back to 0; it stands still here when
  // there are no flames.
  if (x && ++tickEffmoto >= static_cast<int>(x->size())) tickEffmoto = 0;
  int f = 0;
  // With a costume the bike follows cf, so both bob together. Without one, each 20 ticks show
  // frame 0 for 13 and frame 1 for 7.
  if (statusMe == 1 || statusMe == 6)
    f = anyCostume && cf < 2 ? cf : (tick % 20 >= 13 ? 1 : 0);
  else if (statusMe == 2 || statusMe == 10)
    f = tick % 6 >= 4 ? 1 : 0;
  const int tmpl = charpaint::mountTemplate(*this), grade = charpaint::mount(*this).sys;
  const bool jumping = statusMe == 3;
  auto draw = [&](int id, int px, int py) {
    SmallImage::drawSmallImage(g, id, px, py, t, Graphics::kBottomCentre);
  };
  if (tmpl == 485) {
    if (grade < 2)
      draw(jumping ? 1711 : f == 1 ? 1710 : 1709, cx, jumping ? cy + 2 : cy);
    else
      draw(jumping || isBocdau ? 2057 : f == 1 ? 2055 : 2056, cx, jumping ? cy + 2 : cy);
    if (grade >= 2 && statusMe == 2 && x) draw(at(*x, tickEffmoto), cx - 25 * d, cy - 2);
  } else if (tmpl == 524) {
    // From grade 2 on, the bike is drawn only in these states or in a jump, though the rider is
    // painted in every state.
    const bool shown =
        statusMe == 1 || statusMe == 2 || statusMe == 4 || statusMe == 6 || statusMe == 10;
    if (grade < 2)
      draw(jumping ? 2066 : f == 1 ? 2065 : 2064, cx, jumping ? cy + 2 : cy);
    else if (jumping)
      draw(2070, cx, cy + 2);
    else if (shown)
      draw(f == 1 ? 2069 : 2068, cx, cy);
    if (grade >= 2) {
      // 524 has no motoFlameFrames, so the counter did not move above and advances once per call
      // here, through 12 steps; step 4 shows 2084.
      if (++tickEffmoto >= 12) tickEffmoto = 0;
      static constexpr int kFlames[12] = {2082, 2082, 2083, 2083, 2084, 2084,
                                          2089, 2089, 2082, 2082, 2083, 2083};
      if (grade >= 4) {
        const int e = kFlames[imod(tickEffmoto, 12)];
        if (jumping) {
          draw(e, d == 1 ? cx + 13 : cx - 12, cy - 17);
          draw(e, d == 1 ? cx - 24 : cx + 25, d == 1 ? cy + 2 : cy + 3);
        } else if (shown) {
          draw(e, cx + 15 * d, cy);
          draw(e, cx - 27 * d, cy);
        }
      }
    }
  } else {
    // On any other template the rider is not painted either.
    return;
  }
  // In a jump the head shifts 5 pixels against the facing; the body gets no such shift.
  const int j = jumping ? -5 * d : 0;
  if (tmpl == 485 && grade >= 2 && isBocdau && d == 1)
    paintRider(g, h, cx, cy - 8, j - 3, -3, f, 8, 13);
  else
    paintRider(g, h, cx, cy - 8, j, 0, f, 8, 12);
}

void Char::paintWolfRide(mGraphics& g, const Part* w, const Part& h, bool anyCostume) {
  const int tick = GameCanvas::st().gameTick;
  const int d = charpaint::sign(*this), t = charpaint::mirror(*this);
  if (++tickEffFireW >= 4) tickEffFireW = 0;
  if (statusMe == 1 || statusMe == 6) {
    rideFrame = anyCostume && cf < 2 ? cf : (tick % 20 >= 13 ? 1 : 0);
    // paintRider gets the negated lift, so frame 1 lowers the built-in rider pictures by one
    // pixel, while the positive lifts of the run raise them.
    rideLift = -rideFrame;
  } else if (statusMe == 2 || statusMe == 10) {
    // The run cycle lasts 12 ticks: frame 0 for four, 1 and 2 for three each, 3 for two.
    const int r = tick % 12;
    if (r < 4) {
      rideFrame = 0;
    } else if (r <= 6) {
      rideFrame = 1;
      rideLift = 2;
    } else if (r <= 9) {
      rideFrame = 2;
      rideLift = 4;
    } else {
      rideFrame = 3;
      rideLift = 2;
    }
  }
  riderShiftX = statusMe == 3 ? -5 * d : -3 * d;
  const int tmpl = charpaint::mountTemplate(*this), grade = charpaint::mount(*this).sys;
  if (tmpl != 523 && tmpl != 443) return;
  if (w) charpaint::placePart(g, *this, 3, *w, cx, cy - 10);
  // kind selects the column or row in all tables below: 0 for 523, 1 for 443 under grade 3, 2 for
  // 443 from grade 3.
  const int kind = tmpl == 523 ? 0 : grade < 3 ? 1 : 2;
  static constexpr int kJump[3] = {2051, 1716, 2077}, kFall[3] = {2052, 1717, 2076},
                       kStand0[3] = {2047, 1712, 2073}, kStand1[3] = {2048, 1713, 2072};
  // The row of zeros is never drawn, since kind 1 takes its run pictures from idWolfW.
  static constexpr std::array<std::array<int, 4>, 3> kRun{
      {{2050, 2053, 2049, 2052}, {0, 0, 0, 0}, {2075, 2078, 2074, 2079}}};
  auto draw = [&](int id, int y) {
    SmallImage::drawSmallImage(g, id, cx, y, t, Graphics::kBottomCentre);
  };
  // Turned off in states without a wolf picture, so that no glint floats alone.
  bool shown = true;
  if (statusMe == 3)
    draw(kJump[kind], cy);
  else if (statusMe == 4)
    draw(kFall[kind], cy);
  else if (statusMe == 1 || statusMe == 6)
    draw(rideFrame == 0 ? kStand0[kind] : kStand1[kind], cy);
  else if (statusMe == 2 || statusMe == 10)
    draw(kind == 1 ? at(idWolfW, rideFrame) : at(kRun[static_cast<size_t>(kind)], rideFrame),
         cy - rideLift);
  else
    shown = false;
  if (shown && kind == 2) {
    int gx = 0, gy = 0;
    const bool running = statusMe == 2 || statusMe == 10;
    const int runY = rideFrame == 0 || rideFrame == 2 ? cy - 22 : cy - 23;
    if (d == 1) {
      gx = cx + 21;
      gy = statusMe == 3 ? cy - 30 : running ? runY : cy - 19;
    } else {
      gx = statusMe == 3 ? cx - 23 : cx - 24;
      gy = statusMe == 3 ? cy - 30 : running ? runY : cy - 20;
    }
    // The glint's frames are 3 by 3 pixels, stacked downwards: tickEffWolf 2 starts at row 6.
    // Without the image it is skipped.
    if (auto img = GameScr::st().imgMatcho)
      g.drawRegion(img, 0, 3 * tickEffWolf, 3, 3, 0, gx, gy, Graphics::kTopLeft);
  }
  paintRider(g, h, cx - 2 * d, kind == 1 ? cy - 14 : cy - 15, riderShiftX, riderShiftX, -rideLift,
             9, 12);
}

}  // namespace qel
