#include "world/MainObject.h"

namespace qel {

void MainObject::gameAA(int kind, int state) {
  if ((kind == 0 && state == 14) || (kind == 1 && state == 0)) vecEFfect.removeAllElements();
}

void MainObject::gameAB(mGraphics&, int, int, int) {}

void MainObject::gameAA(mGraphics&, int, int, int) {}

}  // namespace qel
