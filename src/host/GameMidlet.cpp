#include "host/GameMidlet.h"

#include "platform/Slot.h"

namespace qel {

GameMidletState& GameMidlet::st() { return Slot::current().state<GameMidletState>(); }

}  // namespace qel
