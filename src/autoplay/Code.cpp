#include "autoplay/Code.h"

#include "platform/Slot.h"

namespace qel {

CodeState& Code::st() {
  return Slot::current().state<CodeState>();
}

}  // namespace qel
