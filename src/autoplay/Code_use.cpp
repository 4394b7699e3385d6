// The item use and point spending of the worker's pass.
#include "autoplay/Code.h"

namespace qel {

void Code::bellicosityItem() {}
void Code::potions() {}
void Code::points() {}
void Code::itemDetails() {}
void Code::itemUse() {}

}  // namespace qel
