#include "handlers/details/DetailsShared.h"

#include "autoplay/Code.h"
#include "autoplay/FormListBlock.h"
#include "autoplay/FormListParty.h"
#include "screen/GameScr.h"
#include "world/Char.h"

namespace qel::details {

void playTaskEffect(Char& c) {
  if (auto effect = GameScr::efsAt(21)) {
    c.indexEffTask = 0;
    c.effTask = effect;
  }
}

bool passesInviteFilter(const std::string& name) {
  if (Code::st().isALocNhom) return FormListParty::isParty(name);
  return !FormListBlock::isBlocked(name);
}

}  // namespace qel::details
