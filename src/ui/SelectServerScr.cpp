#include "ui/SelectServerScr.h"

#include "platform/Slot.h"

namespace qel {

SelectServerScrState& SelectServerScr::st() { return Slot::current().state<SelectServerScrState>(); }

}  // namespace qel
