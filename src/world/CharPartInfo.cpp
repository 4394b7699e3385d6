#include "world/CharPartInfo.h"

namespace qel {

void CharPartInfo::gameAA(Message&) {}

}  // namespace qel
