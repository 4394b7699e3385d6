#pragma once
// The level-9x cave task.
//
// Minimal form for the dispatcher: the monsters killed on each map while the task is current;
// the task to return to when the cave run ends is the base's auto_.
#include <array>
#include <memory>
#include <string>

#include "autoplay/Auto.h"
#include "platform/MyVector.h"

namespace qel {

class Mob;

class Auto_HD_9x : public Auto {
 public:
  std::string toString() const override { return "Auto HD 9x"; }
  static constexpr int kMaps = 1000;
  // The list of that map number; GameError outside 0 to kMaps - 1.
  MyVector<std::shared_ptr<Mob>>& mobsOf(int mapId);
  // Arms the task before it is made current.
  void tarnu_AD();

 private:
  std::array<MyVector<std::shared_ptr<Mob>>, kMaps> vMobMap_;
};

}  // namespace qel
