#include "autoplay/FormHD.h"

#include "platform/Slot.h"

namespace qel {

FormHDState& FormHD::st() {
  return Slot::current().state<FormHDState>();
}

}  // namespace qel
