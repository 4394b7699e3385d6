#include "autoplay/Auto.h"

#include "platform/Slot.h"

namespace qel {

AutoState& Auto::st() { return Slot::current().state<AutoState>(); }

void Auto::processTypeCmd() {}

}  // namespace qel
