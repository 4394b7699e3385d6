#pragma once
// The boss-PK task.
//
// Least form for the auto-play hub: the task instance with its status line.
#include <string>

#include "autoplay/Auto.h"

namespace qel {

class Auto_PK_Boss : public Auto {
 public:
  Auto_PK_Boss() = default;
  // A new boss-kill task for the map, any zone until one is set.
  explicit Auto_PK_Boss(int map) {
    mapID = map;
    zoneID = -1;
  }
  std::string toString() const override { return "PK Boss"; }
};

}  // namespace qel
