// Arming of the level-9x party cave task, as the massacre needs it.
#include "autoplay/Auto_HD_9x.h"

namespace qel {

void Auto_HD_9x::tarnu_AD() {
  armHere();
}

}  // namespace qel
