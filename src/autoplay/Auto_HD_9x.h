#pragma once
// The cave task of the higher levels.
//
// Minimal form for the dispatcher: the task to return to when the cave run ends.
#include <memory>

#include "autoplay/Auto.h"

namespace qel {

class Auto_HD_9x : public Auto {
 public:
  std::shared_ptr<Auto> fieldAA;  // the task that was current when this one was made current
};

}  // namespace qel
