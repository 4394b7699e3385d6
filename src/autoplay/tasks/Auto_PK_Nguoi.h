#pragma once
// The player-kill task: picks characters by its mode, teleports next to them (mode 0 only
// attacks those in reach), switches the own PK state as needed and attacks them, several at
// once where the skill allows. The massacre runs its attack pass with mode -1.
#include <cstdint>
#include <memory>
#include <string>

#include "autoplay/Auto.h"

namespace qel {

// The player-kill task.
class Auto_PK_Nguoi : public Auto {
 public:
  static constexpr int64_t kTeleportGapMs = 300;
  static constexpr int64_t kBuffPauseMs = 100;
  // The vendetta and slaughter requests while the target has not answered: at most one a second.
  static constexpr int64_t kPkRequestGapMs = 1000;

  // 0 "Di chuyển" (nearest in reach, no approach), 1 any character by teleport ("Tele"), 2 the
  // PK list by teleport, 3 the PK list then monsters, -1 only the focused character.
  int moveMode = 0;
  bool pkFlagSet = false;  // this task switched slaughter mode on
  int64_t lastCuuSatTime = -1'000'000, lastChangePkTime = -1'000'000;  // slot clock, ms

  std::string toString() const override;
  // The base reset, then home at the current map and zone, in the mode.
  void armTask(int mode);
  // Dead: revive; away with "ReMap": travel home; else the attack pass of its mode.
  void update() override;
  // One attack pass for a mode.
  void attackPass(int mode);

  // The finders: each focuses its result (none clears the focus) and returns it.
  // Mode 0: the nearest attackable character in the skill's reach.
  static std::shared_ptr<Char> findNearestInReach();
  // Mode 1: the last character that may be fought (on the side maps also by the PK rule).
  static std::shared_ptr<Char> findFightableChar();
  // Modes 2 and 3: the last such character on the PK list.
  static std::shared_ptr<Char> findPkListChar();

 private:
  // The pills, then the vendetta or slaughter request for a PK-listed target.
  void pkState(int mode, const Char& me, const Char& t, int64_t now);
};

}  // namespace qel
