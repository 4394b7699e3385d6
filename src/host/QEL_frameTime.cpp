#include "host/QEL.h"

namespace qel {

// The auto-play settings, which set the frame time, are not part of the client yet.
int QEL::frameTimeMs() {
  return 0;
}

}  // namespace qel
