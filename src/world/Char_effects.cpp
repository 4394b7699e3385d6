// The character's effects: attached effects and arrow in its update and paint, pet attacks on
// top, the class colour, a dart's hit and the attack's chain lightning.
#include <string>

#include "platform/GameError.h"
#include "render/SmallImage.h"
#include "world/AnimationPetAttack.h"
#include "world/Arrow.h"
#include "world/Char.h"
#include "world/Lightning.h"
#include "world/Mob.h"
#include "world/NClass.h"

namespace qel {

void Char::pxw() {
  MainObject::gameAA(0, statusMe);
  if (auto a = arr) a->update();
}

void Char::gameAA(mGraphics& g) {
  MainObject::gameAB(g, cx, cy - gameCG(), -headTopHeight);
  if (auto a = arr) a->paint(g);
  MainObject::gameAA(g, cx, cy - gameCG(), -headTopHeight);
}

void Char::paintEffAttack(mGraphics& g, int layer) {
  for (int i = effectAttack.size() - 1; i >= 0; --i) {
    auto a = elementOrNull(effectAttack, i);
    if (!a) continue;
    if (layer == 0 && a->frameStart == 29830) return;
    if (!a->onTop) continue;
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
    SmallImage::drawSmallImage(g, image, x, y, master->cdir == 1 ? 0 : 2, 3);
  }
}

int Char::gameAT() const {
  switch (need(nClass, "character without a class").classId) {
    case 1:
    case 2:
      return 0xFF0000;
    case 3:
    case 4:
      return 0x0080FF;
    case 5:
    case 6:
      return 0x719563;
    default:
      return 0x8B8B8B;
  }
}

void Char::gameAA(int dame, int dameMp, bool isBoss, int idBoss) {
  cHP = std::max(0, cHP - dame);
  cMP = std::max(0, cMP - dameMp);
}

void Char::setAttack() {
  if (gameKI.size() >= 2 && gameKI[0]) Lightning::fromHits(gameKI, gameAT());
}

}  // namespace qel
