// The character's pet attacks on top.
#include "render/Graphics.h"
#include "world/AnimationPetAttack.h"
#include "world/Arrow.h"
#include "world/Char.h"
#include "world/Mob.h"
#include "world/SmallImage.h"

namespace qel {

// Runs backwards because finished attacks are removed on the way; a removal shifts only entries
// already visited.
void Char::paintEffAttack(mGraphics& g, int layer) {
  for (int i = effectAttack.size() - 1; i >= 0; --i) {
    auto a = elementOrNull(effectAttack, i);
    if (!a) continue;
    if (layer == 0 && a->frameStart == 29830) return;
    if (!a->onTop) continue;
    // The image advances before the end test, so frameEnd itself is still shown: with an end of
    // 12, image 12 is drawn and 13 removes the attack. A vanished master or a map change removes
    // it too.
    const int image = a->nextImage();
    auto master = a->master.lock();
    if (!master || image > a->frameEnd || st().ischangingMap) {
      effectAttack.removeElement(a);
      continue;
    }
    int x = 0, y = 0;
    if (auto* c = dynamic_cast<Char*>(a->target.get())) {
      x = c->cx;
      y = c->cy - 25;
    } else if (auto* m = dynamic_cast<Mob*>(a->target.get())) {
      x = m->x;
      y = m->y;
    }
    SmallImage::drawSmallImage(g, image, x, y, master->cdir == 1 ? 0 : 2, Graphics::kCentre);
  }
}

}  // namespace qel
