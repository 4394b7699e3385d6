#pragma once
// The reply gates of the auto-play layer: one waiting flag per kind of awaited reply, all on
// the slot's one gate monitor.
//
// A wait sets its gate's flag and waits, slot lock released, until a release or the reset of
// all gates wakes the monitor, or its time-out passes. A release does something only while its
// gate's flag is set: it clears the flag and wakes every waiter (so any waiter of the monitor
// wakes, as the game's shared monitor does). The monitor counts its wake-ups: a caller that
// lets go of the slot lock between its request and its wait arms the gate before the request
// (arm) and waits from that count, so a release that comes in between is not lost; the named
// waits arm as they start.
#include <array>
#include <cstdint>

#include "platform/Slot.h"

namespace qel {

enum class Gate {
  pickUp,     // AC / AD
  zoneList,   // AE / AF
  buy,        // AG / AH
  captcha,    // AI / AJ
  taskOrder,  // AK / AL
  gateAN,     // AN: no wait sets it
  quest,      // AO / AP
  itemUse,    // AQ / AR
  sell,       // AS / AT
  skills,     // AV
  potential,  // AW / AX
  gateAZ,     // AZ
  trade,      // BA / BB
  arrival,    // BC / BD
  gateDV,     // notifyDV: no wait sets it
  count
};

struct LockGameState {
  LockGameState();
  SlotMonitor monitor;  // its generation counts the wake-ups given
  std::array<bool, static_cast<size_t>(Gate::count)> waiting{};
  // Release calls per gate, given or not (a probe for tests), and resets of all gates.
  std::array<int, static_cast<size_t>(Gate::count)> releaseCalls{};
  int resets = 0;
};

class LockGame {
 public:
  static LockGameState& st();

  // Sets the gate's waiting flag; the count of wake-ups so far.
  static uint64_t arm(Gate gate);
  // Waits, the gate armed, until the monitor was woken after `since` (timeoutMs 0: no
  // time-out). True when woken.
  static bool wait(Gate gate, int64_t timeoutMs, uint64_t since);
  static bool wait(Gate gate, int64_t timeoutMs) { return wait(gate, timeoutMs, arm(gate)); }
  // Releases the gate (only while its flag is set).
  static void release(Gate gate);

  // The named waits.
  static bool fieldAC() { return wait(Gate::pickUp, 500); }
  static bool fieldAE() { return wait(Gate::zoneList, 2000); }
  static bool fieldAG() { return wait(Gate::buy, 2000); }
  static bool fieldAI() { return wait(Gate::captcha, 0); }
  static bool fieldAK() { return wait(Gate::taskOrder, 2000); }
  static bool fieldAO() { return wait(Gate::quest, 2000); }
  static bool fieldAQ() { return wait(Gate::itemUse, 2000); }
  static bool fieldAS() { return wait(Gate::sell, 7000); }
  static bool fieldAW() { return wait(Gate::potential, 3000); }
  static bool fieldBA() { return wait(Gate::trade, 20'000); }
  static bool fieldBC() { return wait(Gate::arrival, 500); }

  // The named releases.
  static void fieldAD() { release(Gate::pickUp); }
  static void fieldAF() { release(Gate::zoneList); }
  static void fieldAH() { release(Gate::buy); }
  static void fieldAJ() { release(Gate::captcha); }
  static void fieldAL() { release(Gate::taskOrder); }
  static void fieldAN() { release(Gate::gateAN); }
  static void fieldAP() { release(Gate::quest); }
  static void fieldAR() { release(Gate::itemUse); }
  static void fieldAT() { release(Gate::sell); }
  static void fieldAV() { release(Gate::skills); }
  static void fieldAX() { release(Gate::potential); }
  static void fieldAZ() { release(Gate::gateAZ); }
  static void fieldBB() { release(Gate::trade); }
  static void fieldBD() { release(Gate::arrival); }
  // Prints "NotifyDV", then releases its gate.
  static void notifyDV();

  // Clears every waiting flag and wakes every waiting thread; a travel under way ends and the
  // map-changed monitor is signalled.
  static void fieldBK();
};

}  // namespace qel
