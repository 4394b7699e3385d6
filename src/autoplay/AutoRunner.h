#pragma once
// The slot's auto-play runners: short jobs (a zone change, an NPC chore) that run on a thread of
// their own bound to the slot, beside the worker and each other. A runner's sleeps and gate
// waits end at once when the slot ends; the threads are joined there, outside the slot lock.
#include <functional>

namespace qel {

// Starts fn on a new thread bound to the running thread's slot; returns at once. fn takes the
// slot lock itself; a failure inside is printed. GameError when no thread can be made.
void startAutoRunner(const char* name, std::function<void()> fn);
// Runners of the bound slot that have not ended yet.
int liveAutoRunners();

}  // namespace qel
