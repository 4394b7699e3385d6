#pragma once
// The level-9x normal cave task: clears maps 157, 158 and 159 (stage templates 199, 200, 198)
// alone, moving on whenever no stage monster is left; from the first return to 157 on it hunts
// boss level 4. Once each map was found with no live monster at all it hands back. Dead party
// members are revived by a healer with group fighting on. Runs on the auto-play worker.
#include <array>
#include <memory>
#include <string>

#include "autoplay/Auto.h"

namespace qel {

class Mob;
class Skill;

// The level-9x normal cave task.
class Auto_HD_9x_Thuong : public Auto {
 public:
  // A task built as a start does (snapshots, the own selected skill if any), homed on map 157
  // in any zone, to hand back to `before`.
  explicit Auto_HD_9x_Thuong(std::shared_ptr<Auto> before = {});
  // A new task made current, linked to the current task.
  static std::shared_ptr<Auto_HD_9x_Thuong> start();

  std::string toString() const override { return "Hang 9x Lvl " + std::to_string(bossLevel); }
  void update() override;

  std::array<bool, 3> stageDone{};  // index: the stage template - 198
  int stageTemplateId = 199;
  int bossLevel = 0;  // the boss level its targets must have

 private:
  std::shared_ptr<Mob> chooseTarget();
  // The revive of a dead party member by a healer; true when it ran.
  bool reviveMember();
  void attack(const std::shared_ptr<Mob>& target);
  void stageStep();
  void pickUpAndReturn() { autoPickUpItems(-1); }
};

}  // namespace qel
