#pragma once
// Work run when a slot ends, after its posts are closed and before any of its states go,
// latest first: a state stops the threads it started there.
#include <functional>

namespace qel {

class Slot;

void atSlotEnd(Slot& slot, std::function<void()> f);
// Runs and forgets the work of the slot (its destructor calls it).
void runSlotEnd(Slot& slot);

}  // namespace qel
