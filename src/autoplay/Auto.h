#pragma once
// The base of every auto-play task.
//
// Minimal form for the network session, the dispatcher, the effects and the attack: the fields
// the inbound message's peek sets and the peek itself, the task's home map and zone, the lists
// and flags the handlers keep current, the attack's hit entries and the hand-over of an own
// attack.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ByteStream.h"
#include "platform/MyVector.h"

namespace qel {

class Char;
class EffectPaint;
class Mob;
class Skill;
class SkillPaint;

// Class-level fields of the auto tasks, one set per slot.
struct AutoState {
  MyVector<std::shared_ptr<Mob>> vMob;      // special monsters seen on the map
  MyVector<std::shared_ptr<Char>> vCharPK;  // characters in fight mode 3
  bool isCheckMP = false;                   // the worker's out-of-mana step is due
  bool isReviving = false;                  // the revive routine waits for its own map change
  std::shared_ptr<Skill> skill;             // the skill the tasks attack with, or none
  bool isHuman = false;  // the own character's clone-state flag when the current task was armed
  // The skill paints handed over by the own attack while a task is current, last one last.
  std::vector<std::shared_ptr<SkillPaint>> appliedPaints;
  // The own yen and experience when the current task started, and its start (wall clock, ms).
  int64_t yen = 0, cExp = 0, autoStartTime = 0;
};

class Auto {
 public:
  virtual ~Auto() = default;
  static AutoState& st();

  // The status line of the heads-up display and the status replies.
  virtual std::string toString() const { return ""; }
  // Clears isCheckMP.
  virtual void resetCheckMP();
  // One step of the task, run by the worker's pass.
  virtual void update() {}

  // Called on the reader thread after the three fields below were set for an inbound message.
  void processTypeCmd();

  // The hand-over of an own attack while a task is current: builds the hit entries from the
  // task's own targets; sends no request. Minimal form until the tasks land: the paint is
  // recorded.
  static void applySkillPaint(const std::shared_ptr<SkillPaint>& paint);
  // The hit entries of the current task's attack: with two or more, the chain lightning in the
  // own character's class colour; then they become the own character's gameKI.
  static void applySkillPaint(std::vector<std::shared_ptr<EffectPaint>> hits);
  // A monster added to the map or come back to life: a boss, or one already ranked 1 or 2, is
  // remembered in vMob (once).
  static void addMob(const std::shared_ptr<Mob>& mob);
  // A character that arrived or changed: kept in vCharPK while its fight mode is 3; the own
  // character is ignored.
  static void updateCharPK(const std::shared_ptr<Char>& c);
  // The out-of-mana escape of the worker's pass. Least form until travel lands: nothing.
  static void handleTuSat() {}

  int8_t typeCmd = 0;  // command of the last inbound message seen while current
  // A reader of its own over the last inbound payload; dataInputStream reads through it.
  std::shared_ptr<ByteReader> arrayInputStream;
  std::shared_ptr<ByteReader> dataInputStream;

  int mapID = -1;   // home map; -1 none
  int zoneID = -1;  // home zone; -1 any
};

}  // namespace qel
