#pragma once
// The polls of a task that runs a whole trade inside one pass: the trade window's state is
// tested between slot-clock sleeps (slot lock let go), up to a limit.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace qel {

class Item;

enum class TradeWait { met, closed, timedOut, stopped };

// Polls every stepMs (the last sleep ends at the limit): closed when the trade window is shut,
// met once met() holds (never when it is empty), timedOut after limitMs, stopped when the
// thread's stop ended a sleep. Holds the slot lock.
TradeWait pollTrade(int64_t stepMs, int64_t limitMs, const std::function<bool()>& met = {});

// Whether the trades ended count moved past `endedBefore` with a completed one last.
bool tradeCompletedSince(int endedBefore);

// Gives up the open trade: the cancel sent, the offer handed back, every window closed.
void cancelOpenTrade();

// Sends the own lock: the offer (12 slots) with 0 coins, the own stage locked.
void lockOwnOffer(std::vector<std::shared_ptr<Item>> offer);
// Waits for the partner's lock: its stage exactly 1, or 2 once its lock came (a partner gone
// from open to accepted is never answered); true then. A trade still open at the limit is
// cancelled.
bool awaitPartnerLock(int64_t pollMs, int64_t limitMs);
// Sends the own accept, the own stage accepted, and waits for the window to close; true then. A
// trade still open at the limit is cancelled.
bool acceptAndAwaitClose(int64_t pollMs, int64_t limitMs);

}  // namespace qel
