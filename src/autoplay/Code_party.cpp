// The party upkeep of the worker's pass.
#include "autoplay/Code.h"

namespace qel {

void Code::partyUpkeep() {}

}  // namespace qel
