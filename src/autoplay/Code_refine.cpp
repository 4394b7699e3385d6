// The refining upkeep of the worker's pass: the gem refining, the refine list and the stones.
#include "autoplay/Code.h"

namespace qel {

void Code::gemRefining() {}
void Code::refining() {}

}  // namespace qel
