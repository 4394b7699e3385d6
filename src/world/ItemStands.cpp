/*
 * Counts down a market offer; the result turns negative after it ends.
 */
#include "world/ItemStands.h"

namespace qel {

int64_t ItemStands::timeLeft(int64_t nowMs) const {
  return timeEnd - (nowMs / 1000 - timeStart);
}

}  // namespace qel
