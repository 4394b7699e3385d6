#include "autoplay/LockGame.h"

namespace qel {

void LockGame::fieldBK() {}

}  // namespace qel
