#include "host/ClosingSignals.h"

#include <signal.h>

#include <atomic>

namespace qel {

namespace {

constexpr int kClosingSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Written by the handler alone: a lock-free atomic is safe to store in a signal handler.
std::atomic<int> g_closingSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

void noteClosingSignal(int signal) {
  g_closingSignal.store(signal, std::memory_order_relaxed);
}

void setAction(void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  for (int signal : kClosingSignals) sigaction(signal, &action, nullptr);
}

}  // namespace

void endOnClosingSignals() {
  // The system calls it falls into go on (SA_RESTART); the first signal puts the default action
  // back, so that a second one ends the process at once (SA_RESETHAND).
  setAction(&noteClosingSignal, SA_RESTART | SA_RESETHAND);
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
  setAction(SIG_DFL, 0);
}

}  // namespace qel
