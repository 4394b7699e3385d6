#include "autoplay/tasks/Auto_AS_20.h"

#include "world/Char.h"

namespace qel {

bool Auto_AS_20::tarnu_AA(Char& me) { return me.clevel >= kLastLevel; }

}  // namespace qel
