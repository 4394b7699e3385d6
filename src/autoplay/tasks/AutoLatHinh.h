#pragma once
// The card-flip task: goes to the card-flip NPC on map 72, opens the card window and flips one
// card per lucky ticket, one action per `delay`, until numVeLat flips are done. Its settings
// form fills it and makes it current; the worker runs its update.
#include <cstdint>
#include <string>

#include "autoplay/Auto.h"

namespace qel {

// The card-flip task.
class AutoLatHinh : public Auto {
 public:
  static constexpr int kMap = 72, kNpc = 30, kCardWindow = 38;

  std::string toString() const override;
  void update() override;

  // The flip of shared use (also the reputation task's): the card `slot` - 1, or a random one
  // for slot 0, chosen in the window and sent.
  static void flip(int slot);
  // The card window is open and the update has seen it laid out.
  bool windowReady() const;

  int delay = 1000;        // ms between two actions
  int64_t timeLatThe = 0;  // slot clock, ms: the last action
  int numVeLat = 0;        // flips still to do
  int slot = 0;            // 1 to 9: that card; 0: a random card
  bool doneLoad = false;   // set by the in-game screen's update once the card window is open
};

}  // namespace qel
