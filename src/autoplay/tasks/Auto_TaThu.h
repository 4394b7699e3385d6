#pragma once
// The evil-beast party task: hunts the beast of the own evil-beast order on its map and zone,
// alone or as a party that the group's leader keeps together ("waitGr" / "notifyGr"), drinks
// potions, and ends at the order's count or after one hour.
#include <cstdint>
#include <memory>
#include <string>

#include "autoplay/Auto.h"

namespace qel {

class TaskOrder;

// The evil-beast party task.
class Auto_TaThu : public Auto {
 public:
  static constexpr int kOrderTask = 1;
  static constexpr int kZoneStep = 5;
  static constexpr int64_t kHourMs = 3'600'000;
  static constexpr int64_t kGroupWaitMs = 200'000;
  static constexpr int64_t kHoldMs = 120'001;
  static constexpr int kBeastKinds = 8;

  std::string toString() const override { return "Auto Tà Thú"; }
  // The base reset, then the own order's beast, map and zone (none: zone 5, no map).
  void resetAuto() override;
  // The own order, the MP check cleared.
  void resetCheckMP() override;
  void update() override;
  // Armed for the map and beast without an order.
  void armTask(int map, int beast);
  // The zone for the map: the current one when standing on it in a multiple of 5, else 5; a
  // zone of 5 lifts the hold.
  int zoneFor(int map);

  std::shared_ptr<TaskOrder> taskOrder;  // the evil-beast order worked, or none
  int beastTemplateId = -1;
  // A "waitGr" from the leader is in force since holdSince (slot clock, ms): no attack.
  bool holdForGroup = false;
  int64_t holdSince = 0;
};

}  // namespace qel
