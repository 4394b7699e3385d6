/*
 * Steps a counter once per paint and draws the picture it selects 25 pixels above the target's
 * position, until the last picture is passed, the target or master is missing, or a map change is
 * under way.
 */
#include "world/AnimationPetAttack.h"

#include "platform/GameError.h"
#include "render/Graphics.h"
#include "world/Char.h"
#include "world/Mob.h"
#include "world/SmallImage.h"

namespace qel {

AnimationPetAttack::AnimationPetAttack(std::shared_ptr<MainObject> target,
                                       std::shared_ptr<Char> master, int frameStart, int frameEnd,
                                       int tickSpeed, int b, int s1, int s2, bool onTop)
    : target(std::move(target)),
      master(master),
      frameStart(frameStart),
      frameEnd(frameEnd),
      tickSpeed(tickSpeed),
      onTop(onTop) {}

int AnimationPetAttack::nextImage() {
  // The counter rises before the division: with frameStart 100 and tickSpeed 3, calls 1 and 2 give
  // 100 and calls 3 to 5 give 101.
  ++countTick;
  return idiv(countTick, tickSpeed < 1 ? 1 : tickSpeed) + frameStart;
}

bool AnimationPetAttack::paint(mGraphics& g) {
  const int frame = nextImage();
  auto owner = master.lock();
  if (!target || !owner) return false;
  if (frame > frameEnd || Char::st().ischangingMap) return false;
  int x = 0, y = 0;
  if (auto* c = dynamic_cast<Char*>(target.get())) {
    x = c->cx;
    y = c->cy;
  } else if (auto* m = dynamic_cast<Mob*>(target.get())) {
    x = m->x;
    y = m->y;
  }
  SmallImage::drawSmallImage(g, frame, x, y - 25, owner->cdir == 1 ? 0 : 2, Graphics::kCentre);
  return true;
}

}  // namespace qel
