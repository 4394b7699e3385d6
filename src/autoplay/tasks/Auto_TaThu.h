#pragma once
// The evil-beast party task.
//
// Least form for the auto-play hub: the task instance with its status line.
#include <cstdint>
#include <string>

#include "autoplay/Auto.h"
#include "world/TileMap.h"

namespace qel {

class Auto_TaThu : public Auto {
 public:
  std::string toString() const override { return "Auto Tà Thú"; }
  // Re-armed for the map and monster: home zone the current one when standing on that map in a
  // zone that is a multiple of 5, else 5.
  void tarnu_AC(int map, int mob) {
    resetAuto();
    mobTemplateId = mob;
    mapID = map;
    const TileMapState& here = TileMap::st();
    zoneID = here.mapID == map && here.zoneID % 5 == 0 ? here.zoneID : 5;
  }
  int mobTemplateId = -1;    // the evil beast's monster template; -1 any
  bool isWaitGroup = false;  // holds back for the group, set at waitGroupTime (wall clock, ms)
  int64_t waitGroupTime = 0;
};

}  // namespace qel
