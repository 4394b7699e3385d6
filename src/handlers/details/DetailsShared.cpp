#include "handlers/details/DetailsShared.h"

#include "screen/GameScr.h"
#include "world/Char.h"

namespace qel::details {

void playTaskEffect(Char& c) {
  if (auto effect = GameScr::efsAt(21)) {
    c.indexEffTask = 0;
    c.effTask = effect;
  }
}

}  // namespace qel::details
