#include "autoplay/FormListParty.h"

#include "autoplay/VelkScr.h"
#include "platform/Slot.h"

namespace qel {

FormListPartyState& FormListParty::st() {
  return Slot::current().state<FormListPartyState>();
}

bool FormListParty::isParty(const std::string& name) {
  return st().list.contains(VelkScr::withoutLeadingTag(name));
}

}  // namespace qel
