#include "world/MainObject.h"

#include "world/DataSkillEff.h"

namespace qel {

void MainObject::gameAA(int kind, int state) {
  for (int i = 0; i < vecEFfect.size();) {
    auto r = vecEFfect.elementAt(i);
    if (!r || r->wantDetroy)
      vecEFfect.removeElementAt(i);
    else
      ++i;
  }
}

void MainObject::gameAB(mGraphics&, int, int, int) {}

void MainObject::gameAA(mGraphics&, int, int, int) {}

}  // namespace qel
