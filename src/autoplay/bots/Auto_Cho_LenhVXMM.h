#pragma once
// The task that waits for the controller's lucky-draw order: it keeps to its spot, attacking
// there, until "vxmm" from the controlling character hands the slot to the bot-rental task,
// which hands it back when its list is done.
//
// Threads: m on the window thread, update on the worker; both under the slot lock.
#include <string>

#include "autoplay/Auto.h"

namespace qel {

// The task that waits for the controller's lucky-draw order.
class Auto_Cho_LenhVXMM : public Auto {
 public:
  std::string toString() const override { return "Auto chờ lệnh"; }
  // Arms the task at the current map and zone (the spot kept as it was).
  void m();
  void update() override;
};

}  // namespace qel
