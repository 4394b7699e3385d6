#pragma once
// The receive-items task: while it is the current task every trade invitation is accepted.
//
// Minimal form for the dispatcher: the class alone.
#include "autoplay/Auto.h"

namespace qel {

class Auto_NhanDo : public Auto {};

}  // namespace qel
