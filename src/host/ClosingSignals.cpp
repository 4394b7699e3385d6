#include "host/ClosingSignals.h"

#include <signal.h>

#include <atomic>
#include <iterator>

namespace qel {

namespace {

constexpr int kClosingSignals[] = {SIGTERM, SIGINT, SIGHUP};
// Their actions when the handler was installed.
struct sigaction g_startActions[std::size(kClosingSignals)];

// Written by the handler alone: a lock-free atomic is safe to store in a signal handler.
std::atomic<int> g_closingSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

void noteClosingSignal(int signal) {
  g_closingSignal.store(signal, std::memory_order_relaxed);
}

bool ignores(const struct sigaction& action) {
  return !(action.sa_flags & SA_SIGINFO) && action.sa_handler == SIG_IGN;
}

}  // namespace

void endOnClosingSignals() {
  // The system calls it falls into go on (SA_RESTART); the first signal puts the default action
  // back, so that a second one ends the process at once (SA_RESETHAND).
  struct sigaction action {};
  action.sa_handler = &noteClosingSignal;
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (size_t i = 0; i < std::size(kClosingSignals); ++i) {
    sigaction(kClosingSignals[i], nullptr, &g_startActions[i]);
    if (!ignores(g_startActions[i])) sigaction(kClosingSignals[i], &action, nullptr);
  }
}

int closingSignal() {
  return g_closingSignal.load(std::memory_order_relaxed);
}

const char* closingSignalName(int signal) {
  switch (signal) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    case SIGHUP: return "SIGHUP";
    default: return "a signal";
  }
}

void restoreClosingSignals() {
  for (size_t i = 0; i < std::size(kClosingSignals); ++i)
    sigaction(kClosingSignals[i], &g_startActions[i], nullptr);
}

}  // namespace qel
