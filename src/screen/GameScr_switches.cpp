// The auto-play value picker's switch of the focused row.
#include "screen/GameScr.h"
#include "world/Char_switches.h"

namespace qel {

void GameScr::flipAutoSwitch() {
  switches::flip(st().indexRow);
}

}  // namespace qel
