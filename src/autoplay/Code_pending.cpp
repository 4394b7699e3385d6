// Least forms of the task starters that the in-game action table calls, until they land.
#include "autoplay/Code.h"

namespace qel {

void Code::startNvhn() {}
void Code::startTaThu() {}
void Code::startTanSat(int, int) {}

}  // namespace qel
