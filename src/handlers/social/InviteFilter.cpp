/*
 * Asks one name list per call, picked by the auto-play switch: being listed passes on one and
 * refuses on the other.
 */
#include "handlers/social/InviteFilter.h"

#include "autoplay/Code.h"
#include "autoplay/forms/FormListBlock.h"
#include "autoplay/forms/FormListParty.h"

namespace qel {

bool passesInviteFilter(const std::string& name) {
  if (Code::st().isALocNhom) return FormListParty::isParty(name);
  return !FormListBlock::isBlocked(name);
}

}  // namespace qel
