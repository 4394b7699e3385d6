#include "world/MainObject.h"

#include "world/DataSkillEff.h"
#include "world/Effect2.h"

namespace qel {

void MainObject::gameAA(int kind, int state) {
  for (int i = 0; i < vecEFfect.size();) {
    auto r = elementOrNull(vecEFfect, i);
    if (!r) break;
    r->gameAA();
    if (r->wantDetroy)
      vecEFfect.removeElement(r);
    else
      ++i;
  }
  if ((kind == 0 && state == 14) || (kind == 1 && state == 0)) vecEFfect.removeAllElements();
}

void MainObject::gameAB(mGraphics& g, int x, int y, int h) {
  for (int i = 0; i < vecEFfect.size(); ++i) {
    auto r = elementOrNull(vecEFfect, i);
    if (!r) break;
    r->gameAB(g, x, r->isHead ? y + h + 4 : y);
  }
}

void MainObject::gameAA(mGraphics& g, int x, int y, int h) {
  for (int i = 0; i < vecEFfect.size(); ++i) {
    auto r = elementOrNull(vecEFfect, i);
    if (!r) break;
    r->gameAA(g, x, r->isHead ? y + h + 4 : y);
  }
}

}  // namespace qel
