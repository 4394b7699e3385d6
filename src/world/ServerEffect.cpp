/*
 * Plays the frames of effect templates. The play functions build an effect through make and append
 * it to vEffect2; after that update steps the frame and removes the effect when its passes or time
 * run out, while paint draws the current frame. A nonzero endTime selects timed play, and
 * loopCount is then ignored.
 */
#include "world/ServerEffect.h"

#include "host/GameCanvas.h"
#include "platform/Clock.h"
#include "platform/GameError.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/EffectCharPaint.h"
#include "world/SmallImage.h"

namespace qel {

std::shared_ptr<ServerEffect> ServerEffect::make(int id) {
  auto e = std::make_shared<ServerEffect>();
  e->eff = at(GameScr::st().efs, id);
  // A failed lookup leaves vEffect2 untouched, since the callers append only afterwards.
  need(e->eff, "empty effect template");
  return e;
}

void ServerEffect::playAt(int id, int x, int y, int16_t loopCount) {
  playAt(id, x, y, loopCount, 1);
}

void ServerEffect::playAt(int id, int x, int y, int16_t loopCount, int dir) {
  auto e = make(id);
  e->x = x;
  e->y = y;
  e->loopCount = loopCount;
  e->dir = dir;
  Effect2::st().vEffect2.addElement(e);
}

void ServerEffect::playOnForSeconds(int id, std::shared_ptr<Char> c, int seconds) {
  auto e = make(id);
  e->c = std::move(c);
  // The unsigned multiplication wraps instead of overflowing; up to 2147483 seconds the product
  // stays positive.
  e->endTime = Clock::now() + static_cast<int32_t>(static_cast<uint32_t>(seconds) * 1000u);
  Effect2::st().vEffect2.addElement(e);
}

void ServerEffect::playOn(int id, std::shared_ptr<Char> c, int16_t loopCount) {
  auto e = make(id);
  e->c = std::move(c);
  e->loopCount = loopCount;
  Effect2::st().vEffect2.addElement(e);
}

void ServerEffect::end() {
  // The end of the background-flash effect also ends the flash.
  if (eff->idEf == 120) GameCanvas::st().isBallEffect = false;
  removeFromEffect2();
}

void ServerEffect::update() {
  ++i0;
  const int n = static_cast<int>(eff->arrEfInfo.size());
  if (endTime != 0) {
    if (i0 >= n) i0 = 0;
    if (Clock::now() - endTime >= 1) end();
  } else if (i0 >= n) {
    // With loopCount 2 the frames run twice; 1 and 0 both give one pass.
    --loopCount;
    if (loopCount < 1)
      end();
    else
      i0 = 0;
  }
  if (imod(GameCanvas::st().gameTick, 11) == 0 && c && c != Char::gIPtr() &&
      !GameScr::st().vCharInMap.contains(c))
    removeFromEffect2();
}

void ServerEffect::paint(mGraphics& g) {
  if (c) {
    x = c->cx;
    y = c->cy;
  }
  // i0 equals the frame count once the last pass has ended, so nothing is drawn then.
  if (i0 < 0 || i0 >= static_cast<int>(eff->arrEfInfo.size())) return;
  const auto& f = eff->arrEfInfo[static_cast<size_t>(i0)];
  if (!f) return;
  // With x 100, f->dx 8 and dir -1 the frame's centre falls at 92.
  const int px = x + dir * f->dx, py = y + f->dy;
  const auto& s = GameScr::st();
  if (px < s.cmx || px > s.cmx + s.gW || py < s.cmy || py > s.cmy + s.gH + 30) return;
  SmallImage::drawSmallImage(g, f->idImg, px, py, dir == 1 ? 0 : 2, Graphics::kCentre);
}

}  // namespace qel
