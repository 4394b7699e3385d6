/*
 * Moves the arrow towards its owner's current focus, aimed afresh on each update, and turns the
 * end of the flight into the owner's strike. update steps both axes through stepAxis and hands
 * over to endMe, while paint derives picture and transform from the distance still to fly.
 */
#include "world/Arrow.h"

#include <cstdlib>

#include "platform/GameError.h"
#include "platform/Res.h"
#include "render/Graphics.h"
#include "world/Arrowpaint.h"
#include "world/Char.h"
#include "world/Mob.h"
#include "world/SmallImage.h"

namespace qel {

namespace {

// One axis of the flight: within 4 px it snaps to the aim, else it moves by the accumulated
// distance over 8, or over 16 when the signed sum with the other axis's distance is 60 or more.
void stepAxis(int& pos, int to, int& acc, int across) {
  if (pos == to) return;
  const int d = to - pos;
  if (std::abs(d) <= 4) {
    pos = to;
    return;
  }
  // From acc 0, d 40 and across 0 give 160 >> 3, a move of 20 pixels; with across 30 the sum 70
  // selects >> 4 and 10 pixels. The low four bits carry over to the next step.
  acc += 4 * d;
  pos += acc >> (across + d < 60 ? 3 : 4);
  acc &= 15;
}

}  // namespace

int Arrow::direction(int angle) {
  // A shared bound goes to the lower k, so 15 gives 0. Folding 16 to 0 also keeps paint inside
  // TRANSFORM's 16 entries.
  for (size_t k = 0; k <= 16; ++k)
    if (FRAME[k] <= angle && angle <= FRAME[k + 1]) return k == 16 ? 0 : static_cast<int>(k);
  return 0;
}

Arrow::Arrow(std::shared_ptr<Char> charBelong, std::shared_ptr<Arrowpaint> arrp)
    : charBelong(std::move(charBelong)), arrp(std::move(arrp)) {}

void Arrow::update() {
  Char& owner = need(charBelong.lock(), "arrow without an owner");
  const std::shared_ptr<Mob> mob = owner.mobFocus;
  const std::shared_ptr<Char> target = owner.charFocus;
  if (!mob && !target) return endMe();
  int boxW, boxH;
  if (mob) {
    axTo = mob->x;
    ayTo = mob->y - mob->h / 4;
    boxW = mob->w / 4;
    boxH = mob->h / 4;
  } else {
    axTo = target->cx;
    ayTo = target->cy - target->ch / 4;
    boxW = target->cw / 4;
    boxH = target->ch / 4;
  }
  // The y step needs the x distance as it was before ax moved.
  const int axBefore = ax;
  stepAxis(ax, axTo, adx, ayTo - ay);
  stepAxis(ay, ayTo, ady, axTo - axBefore);
  if (life >= 1) --life;
  if (life == 0 ||
      (ax >= axTo - boxW && ax <= axTo + boxW && ay >= ayTo - boxH && ay <= ayTo + boxH))
    endMe();
}

void Arrow::paint(mGraphics& g) {
  const int k = direction(Res::angleOf(axTo - ax, ay - ayTo));
  SmallImage::drawSmallImage(g,
                             need(arrp, "arrow without a look")
                                 .imgId[static_cast<size_t>(ARROWINDEX[static_cast<size_t>(k)])],
                             ax, ay, TRANSFORM[static_cast<size_t>(k)], Graphics::kCentre);
}

void Arrow::endMe() {
  std::shared_ptr<Char> owner = charBelong.lock();
  ax = ay = axTo = ayTo = adx = ady = 0;
  if (!owner) return;
  // This may free the arrow itself, so nothing after it touches a member; only the local owner is
  // used.
  owner->arr.reset();
  owner->setAttack();
  if (owner->me) owner->saveLoadPreviousSkill();
}

}  // namespace qel
