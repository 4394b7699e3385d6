#include "autoplay/Code.h"

#include "autoplay/AutoDapDo.h"
#include "platform/Slot.h"

namespace qel {

CodeState::CodeState() : aDapDo(std::make_shared<AutoDapDo>()) {}

CodeState& Code::st() {
  return Slot::current().state<CodeState>();
}

}  // namespace qel
