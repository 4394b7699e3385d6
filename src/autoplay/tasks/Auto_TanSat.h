#pragma once
// The massacre task.
//
// Least form for the auto-play hub: the task instance with its status line.
#include <string>

#include "autoplay/Auto.h"
#include "autoplay/Code.h"

namespace qel {

class Auto_TanSat : public Auto {
 public:
  std::string toString() const override { return "Tàn sát"; }
  int mobTemplateId = -1;  // the monsters to fight; -1 any
  bool isAutoDV = false;   // works for the reputation task and hands back to it
  // Base reset, homed at the map and zone, work-anywhere by the map, aimed at the template.
  void tarnu_AA(int mob, int map, int zone) {
    resetAuto();
    mapID = map;
    zoneID = zone;
    isInCave = Code::isWorkAnywhereMap(map);
    mobTemplateId = mob;
  }
};

}  // namespace qel
