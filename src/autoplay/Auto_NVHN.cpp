#include "autoplay/Auto_NVHN.h"

#include "platform/Slot.h"

namespace qel {

Auto_NVHNState& Auto_NVHN::st() {
  return Slot::current().state<Auto_NVHNState>();
}

}  // namespace qel
