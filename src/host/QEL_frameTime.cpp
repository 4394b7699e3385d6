// The frame time the window loop paces itself by: slot 1's frame time setting in milliseconds (0
// before slot 1 is made).
#include "autoplay/Code.h"
#include "host/QEL.h"
#include "platform/Slot.h"

namespace qel {

int QEL::frameTimeMs() {
  Slot* s = slotIfMade(1);
  if (!s) return 0;
  SlotScope scope(*s);
  return Code::st().aSPgameValue;
}

}  // namespace qel
