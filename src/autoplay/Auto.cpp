#include "autoplay/Auto.h"

namespace qel {

void Auto::processTypeCmd() {}

}  // namespace qel
