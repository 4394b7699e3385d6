#pragma once
// The player-hunting task of the side maps.
//
// The hub keeps one instance with its status line; nothing makes it current, and it has no
// steps of its own.
#include <string>

#include "autoplay/Auto.h"

namespace qel {

// The player-hunting task of the side maps.
class Auto_PK_Player : public Auto {
 public:
  std::string toString() const override { return "Auto PK"; }
};

}  // namespace qel
