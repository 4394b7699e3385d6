#include "autoplay/Auto_HD.h"

#include "platform/Slot.h"

namespace qel {

Auto_HDState& Auto_HD::st() {
  return Slot::current().state<Auto_HDState>();
}

}  // namespace qel
