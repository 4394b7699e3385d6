#pragma once
// The fight-in-place task: stays at the spot it started from and fights what comes into reach,
// picking up, reviving and walking back home as the canonical pass does.
#include <memory>
#include <string>

#include "autoplay/Auto.h"

namespace qel {

// The fight-in-place task.
class Auto_TuDanh : public Auto {
 public:
  std::string toString() const override { return "Tự đánh"; }
  // The fast attack from the recorded spots first (fixed-spot mode with spots), then the nearest
  // monster in the attack window around the own character: no scoring, danger or boss-level
  // test, no focus.
  std::shared_ptr<Mob> findBestMobTarget(Char& me, int templateFilter, int flags,
                                         const std::shared_ptr<Char>& reference,
                                         bool leaderOrSolo) override;
  // The canonical pass with any monster and every boss level.
  void update() override;
};

}  // namespace qel
