#pragma once
// The reply gates of the auto-play layer: all gates of a slot on one monitor, each gate with
// two sequence counters.
//
// A caller arms its gate before it sends the request (arm, or ask, which arms, sends and
// waits); the arming is its ticket. The gate's release, called by the reply's handler, answers
// every ticket armed before it and wakes the waiters; a release with nothing armed does
// nothing and is not kept for a later wait. A wait ends:
// - replied: its gate answered a sequence at or past its ticket (also when the reply came
//   before the wait began);
// - timed out: the slot clock passed its time-out;
// - cancelled: the reset of all gates (resetAllGates) after the arming, or the stop of the running
//   auto-play thread.
// A wait never ends by another gate's release; waitAnyRelease is the one wait that does.
// Waits release the slot lock and take it back; a wait on the slot's reader thread returns
// timed out at once (the reply it waits for could only come after it).
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/Slot.h"

namespace qel {

enum class Gate {
  pickUp,        // the pick-up answers
  zoneList,      // the zone list
  buy,           // a purchase
  captcha,       // the captcha's end
  taskOrder,     // the task order answers
  orderRemoved,  // a task order removed (98): no wait
  quest,         // the quest answers
  itemUse,       // an item use
  sell,          // a sale
  skills,        // the skill list: no wait
  potential,     // the potential points
  homeOrReward,  // the home keeper's confirmation and a clan-battle reward: no wait
  trade,         // the trade answers
  arrival,       // the own character's arrival on a map
  noItemList,    // an item list for a window type without one: no wait
  reputation,    // the reputation quest message (44)
  upgrade,       // the upgrade answers (-94, 21)
  ring,          // the ring-order bot's clan notices (ring handed, coins given)
  clan,          // the ring-order bot's join and leave notices
  clanInfo,      // the clan information answered
  clanItems,     // the clan item list answered
  count
};

enum class GateOutcome { replied, timedOut, cancelled };

// What arm gives: the gate, the sequence armed and the count of resets at arming.
struct GateTicket {
  Gate gate;
  uint64_t seq;
  uint64_t resets;
};

// The slot's reply gates on one monitor (LockGame::st()).
struct LockGameState {
  static constexpr size_t kGates = static_cast<size_t>(Gate::count);
  LockGameState();
  SlotMonitor monitor;  // the one gate monitor of the slot
  // Per gate: the last sequence armed, the last answered (by a release or the reset of all),
  // the last answered by a release.
  std::array<uint64_t, kGates> armed{}, answered{}, replied{};
  uint64_t resets = 0;       // resets of all gates
  uint64_t anyReleases = 0;  // releases that answered a ticket, of any gate
  uint64_t storeLists = 0;   // store lists (window type 14) received
  // Probes for tests: release calls per gate (answering or not), and the polls of the group
  // wait.
  std::array<int, kGates> releaseCalls{};
  int groupPolls = 0;
  // Gates whose wait was tried on the reader thread (printed once each).
  std::array<bool, kGates> readerWaitPrinted{};
  bool readerAnyPrinted = false, readerGroupPrinted = false;
};

// The reply gates' operations.
class LockGame {
 public:
  static LockGameState& st();

  // The gate's own time-out (0 for the captcha gate, which has none).
  static int64_t timeoutOf(Gate gate);
  // Whether a ticket of the gate is still unanswered.
  static bool isWaiting(Gate gate);

  // A ticket of the gate; throws GameError for the gates that have no wait.
  static GateTicket arm(Gate gate);
  // Waits until the ticket is answered, cancelled or timeoutMs of slot clock has passed
  // (0: no time-out).
  static GateOutcome wait(const GateTicket& ticket, int64_t timeoutMs);
  static GateOutcome wait(const GateTicket& ticket) { return wait(ticket, timeoutOf(ticket.gate)); }
  // How the ticket's wait would end now without waiting: replied, cancelled, or none yet.
  static std::optional<GateOutcome> outcome(const GateTicket& ticket);
  // Arms the gate, runs send (which queues the request), then waits for the reply.
  static GateOutcome ask(Gate gate, int64_t timeoutMs, const std::function<void()>& send);
  static GateOutcome ask(Gate gate, const std::function<void()>& send) {
    return ask(gate, timeoutOf(gate), send);
  }
  // Waits until the next release of any gate that answers a ticket (replied), the reset of
  // all gates or the stop (cancelled), or timeoutMs (timed out).
  static GateOutcome waitAnyRelease(int64_t timeoutMs);
  // Waits until either ticket is answered (replied), either is cancelled, or the time-out.
  static GateOutcome waitEither(const GateTicket& a, const GateTicket& b, int64_t timeoutMs);
  // Answers every ticket of the gate armed so far and wakes the waiters; nothing when none is
  // unanswered.
  static void release(Gate gate);
  // The arrival of a store list (the list handler, after filling it): counts it and wakes the
  // waiters.
  static void noteStoreList();
  // Waits until a store list arrived after seen (a value of storeLists; replied), the reset of
  // all gates or the stop (cancelled), or timeoutMs (timed out).
  static GateOutcome waitStoreList(uint64_t seen, int64_t timeoutMs);

  // The named waits: each arms as it starts, or waits on the ticket given. The four boolean
  // ones answer false only when timed out.
  static bool waitPickUp();
  static bool waitPickUp(const GateTicket& t) { return wait(t) != GateOutcome::timedOut; }
  static void waitZoneList();
  static void waitZoneList(const GateTicket& t) { wait(t); }
  static void waitBuy();
  static void waitBuy(const GateTicket& t) { wait(t); }
  // The captcha wait: waits only while the own character's captcha flag is set, until the next
  // -30/-123, the reset of all gates or the stop.
  static void waitCaptcha();
  static void waitTaskOrder();
  static void waitTaskOrder(const GateTicket& t) { wait(t); }
  static void waitQuest();
  static void waitQuest(const GateTicket& t) { wait(t); }
  static bool waitItemUse();
  static bool waitItemUse(const GateTicket& t) { return wait(t) != GateOutcome::timedOut; }
  static bool waitSell();
  static bool waitSell(const GateTicket& t) { return wait(t) != GateOutcome::timedOut; }
  static void waitPotential();
  static void waitPotential(const GateTicket& t) { wait(t); }
  static bool waitTrade();
  static bool waitTrade(const GateTicket& t) { return wait(t) != GateOutcome::timedOut; }
  static void waitArrival();
  static void waitArrival(const GateTicket& t) { wait(t); }

  // The named releases.
  static void releasePickUp() { release(Gate::pickUp); }
  static void releaseZoneList() { release(Gate::zoneList); }
  static void releaseBuy() { release(Gate::buy); }
  static void releaseCaptcha() { release(Gate::captcha); }
  static void releaseTaskOrder() { release(Gate::taskOrder); }
  // Releases the gate of message 98 (a task order removed); nothing waits on it.
  static void releaseOrderRemoved() { release(Gate::orderRemoved); }
  static void releaseQuest() { release(Gate::quest); }
  static void releaseItemUse() { release(Gate::itemUse); }
  static void releaseSell() { release(Gate::sell); }
  static void releaseSkills() { release(Gate::skills); }
  static void releasePotential() { release(Gate::potential); }
  // Releases the gate of the home keeper's confirmation (38) and a clan-battle reward (-28/-80);
  // nothing waits on it.
  static void releaseHomeOrReward() { release(Gate::homeOrReward); }
  static void releaseTrade() { release(Gate::trade); }
  static void releaseArrival() { release(Gate::arrival); }
  // Prints "NotifyDV", then releases its gate.
  static void notifyNoItemList();

  // The reset of all gates: cancels every armed ticket and answers every gate, ends the revive
  // and the travel under way and signals the map-changed monitor.
  static void resetAllGates();

  // The group wait: until the active group has gathered (isGroupGathered), timeoutMs has passed
  // (polled every 2,000 ms of slot clock), the reset of all gates or the stop. No group:
  // replied at once.
  static GateOutcome waitGroup(int64_t timeoutMs);
  // Every member of the active group is in the own party, on the map and within 100 px of the
  // own character.
  static bool isGroupGathered();
  // Every member of the active group is in the own party.
  static bool isGroupInParty();

 private:
  static bool refusedOnReader(Gate gate);
  static bool refusedOnReader(const char* wait, bool& printed);
  // Waits until the counter moves past seen (replied), the reset of all gates or the stop
  // (cancelled), or the time-out.
  static GateOutcome waitCount(const uint64_t& count, uint64_t seen, int64_t timeoutMs,
                               const char* wait, bool& printed);
};

}  // namespace qel
