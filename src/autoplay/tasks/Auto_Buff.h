#pragma once
// The remote buff and revive task of a healer in a party: it keeps its place, revives dead
// members and buffs the party leader from afar (teleport, cast, back).
#include <cstdint>
#include <string>

#include "autoplay/Auto.h"

namespace qel {

// The remote buff and revive task of a party's healer.
class Auto_Buff : public Auto {
 public:
  static constexpr int64_t kReviveGapMs = 3'001;
  static constexpr int64_t kReviveLookMs = 500;
  static constexpr int64_t kAfterCastMs = 1'000;
  static constexpr int kHealerClass = 6;
  static constexpr int kHealSkill = 47;

  std::string toString() const override;
  void update() override;

  bool buffSwitch = false;     // buffs the party leader
  bool reviveSwitch = false;   // revives dead party members
  int64_t lastReviveTime = 0;  // the last revive request (slot clock, ms); kept across starts

 private:
  bool revive();
  bool buffLeader();
};

}  // namespace qel
