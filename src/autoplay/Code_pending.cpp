// Least forms of the operations the in-game action table calls, until their owners land.
#include "autoplay/Code.h"

namespace qel {

void Code::startNvhn() {}
void Code::startTaThu() {}
void Code::startTanSat(int, int) {}
void Code::fieldAE(const std::string&) {}
void Code::addThrowItem(int16_t) {}
void Code::removePickItem(int16_t) {}
void Code::removeDelItem(int16_t) {}
void Code::removeThrowItem(int16_t) {}
void Code::sortPickItem() {}
void Code::sortDelItem() {}
void Code::sortThrowItem() {}

}  // namespace qel
