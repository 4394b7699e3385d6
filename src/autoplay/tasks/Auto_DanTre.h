#pragma once
// The escort task of main quest 17: on map 33 it keeps the own character within reach of its
// companion (fetched from NPC 17 when there is none), guards the companion against hostile
// players and monsters, keeps itself buffed and healed, and stops auto-play once the quest has
// moved past the escort.
//
// Threads: the worker only, under the slot lock (released inside its pauses).
#include <cstdint>
#include <memory>
#include <string>

#include "autoplay/Auto.h"

namespace qel {

class Skill;

// The escort task of main quest 17.
class Auto_DanTre : public Auto {
 public:
  static constexpr int kMap = 33, kQuest = 17, kNpc = 17;
  static constexpr int kLeash = 201, kGuard = 200;
  static constexpr int kHealSkill = 47, kHealEffect = 21;
  static constexpr int64_t kNpcPauseMs = 2000, kHealPauseMs = 500, kFocusPauseMs = 100;
  static constexpr int64_t kPotionGapMs = 1000;

  // Home zone: the current one; the attack skill: the own selected one.
  Auto_DanTre();
  std::string toString() const override { return "Dẫn trẻ"; }
  void update() override;
  // Places the own character on c and focuses it, then 100 ms. None: nothing.
  static void moveOntoChar(const std::shared_ptr<Char>& c);

 private:
  std::shared_ptr<Skill> passSkill(Char& me);
  // Sends the attack (kind: Service's monster or character target) or, with no target, the buff
  // with the skill when its cool-down has passed, then the skill bookkeeping.
  void useSkill(Skill& k, int kind);
  void potions(Char& me);

  int selectedSkillId = -1;  // the skill last selected on the wire
  int64_t lastHpPotion = -1'000'000, lastMpPotion = -1'000'000;
};

}  // namespace qel
