#include "world/CharPartInfo.h"

#include "platform/Slot.h"

namespace qel {

CharPartInfoState& CharPartInfo::st() {
  return Slot::current().state<CharPartInfoState>();
}

}  // namespace qel
