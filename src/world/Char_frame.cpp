// The character's per-frame update. Least form until the movement states land.
#include "world/Char.h"

namespace qel {

void Char::pxw() {}

}  // namespace qel
