/*
 * Steps and paints the effect records attached to a character or monster; a head record is drawn h
 * + 4 pixels lower, so y 100 with h 40 gives 144.
 */
#include "world/MainObject.h"

#include "world/DataSkillEff.h"
#include "world/Effect2.h"

namespace qel {

void MainObject::updateEffects(int kind, int state) {
  // After a removal the index stays, because the next record slides into slot i and would
  // otherwise miss this frame's step.
  for (int i = 0; i < vecEFfect.size();) {
    auto r = elementOrNull(vecEFfect, i);
    if (!r) break;
    r->update();
    if (r->wantDetroy)
      vecEFfect.removeElement(r);
    else
      ++i;
  }
  if ((kind == 0 && state == 14) || (kind == 1 && state == 0)) vecEFfect.removeAllElements();
}

void MainObject::paintEffectsBack(mGraphics& g, int x, int y, int h) {
  for (int i = 0; i < vecEFfect.size(); ++i) {
    auto r = elementOrNull(vecEFfect, i);
    if (!r) break;
    r->paintAttachedBack(g, x, r->isHead ? y + h + 4 : y);
  }
}

void MainObject::paintEffectsFront(mGraphics& g, int x, int y, int h) {
  for (int i = 0; i < vecEFfect.size(); ++i) {
    auto r = elementOrNull(vecEFfect, i);
    if (!r) break;
    r->paintAttachedFront(g, x, r->isHead ? y + h + 4 : y);
  }
}

}  // namespace qel
