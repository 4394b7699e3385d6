// The supplies and storage upkeep of the worker's pass.
#include "autoplay/Code.h"

namespace qel {

void Code::suppliesAndStorage() {}

}  // namespace qel
