#pragma once
// The base of every auto-play task.
//
// Minimal form for the network session and the attack: the fields the inbound message's peek sets
// and the peek operation itself, and the hand-over of an own attack.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ByteStream.h"

namespace qel {

class SkillPaint;

// Class-level fields of the auto tasks, one set per slot.
struct AutoState {
  bool isReviving = false;  // the revive routine waits for its own map change
  // The skill paints handed over by the own attack while a task is current, last one last.
  std::vector<std::shared_ptr<SkillPaint>> appliedPaints;
};

class Auto {
 public:
  virtual ~Auto() = default;
  static AutoState& st();

  // Called on the reader thread after the three fields below were set for an inbound message.
  void processTypeCmd();

  // Builds the own character's hit effects from the task's own targets; sends no request.
  // Minimal form: the paint is recorded.
  static void applySkillPaint(const std::shared_ptr<SkillPaint>& paint);

  int8_t typeCmd = 0;  // command of the last inbound message seen while current
  // A reader of its own over the last inbound payload; dataInputStream reads through it.
  std::shared_ptr<ByteReader> arrayInputStream;
  std::shared_ptr<ByteReader> dataInputStream;
};

}  // namespace qel
