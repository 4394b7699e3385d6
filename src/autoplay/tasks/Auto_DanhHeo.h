#pragma once
// The pig-hunting task of the main quest: while quest 20 is short of its last step, hunts
// template 69 on map 74, picks up item 221 and keeps HP and MP up; then stops auto-play.
#include <string>

#include "autoplay/Auto.h"

namespace qel {

// The pig-hunting task of the main quest.
class Auto_DanhHeo : public Auto {
 public:
  static constexpr int kQuest = 20, kMap = 74, kMob = 69, kItem = 221;
  static constexpr int kHealEffect = 21;

  // Armed without a home: the base steps, the MP check cleared.
  Auto_DanhHeo();
  std::string toString() const override { return "Đánh Heo"; }
  void update() override;
};

}  // namespace qel
