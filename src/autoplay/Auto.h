#pragma once
// The base of every auto-play task.
//
// Minimal form for the network session and the monsters: the fields the inbound message's peek
// sets and the peek operation itself, and the list of special monsters.
#include <cstdint>
#include <memory>

#include "platform/ByteStream.h"
#include "platform/MyVector.h"

namespace qel {

class Mob;

// Class-level fields of the auto tasks, one set per slot.
struct AutoState {
  MyVector<std::shared_ptr<Mob>> vMob;  // special monsters seen on the map
  bool isReviving = false;  // the revive routine waits for its own map change
};

class Auto {
 public:
  virtual ~Auto() = default;
  static AutoState& st();

  // Called on the reader thread after the three fields below were set for an inbound message.
  void processTypeCmd();

  int8_t typeCmd = 0;  // command of the last inbound message seen while current
  // A reader of its own over the last inbound payload; dataInputStream reads through it.
  std::shared_ptr<ByteReader> arrayInputStream;
  std::shared_ptr<ByteReader> dataInputStream;
};

}  // namespace qel
