// The loot upkeep of the worker's pass: the bag clean-up, the market sale and the pick-up.
#include "autoplay/Code.h"

namespace qel {

void Code::bagCleanUp() {}
void Code::marketSale() {}
void Code::pickUp() {}

}  // namespace qel
