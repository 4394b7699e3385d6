#include "host/ClosingSignals.h"

#include <signal.h>
#include <time.h>

#include <atomic>
#include <cerrno>

namespace qel {

namespace {

constexpr int kClosingSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Written by the handler, read by the frame loop: lock-free atomics are safe in a signal handler.
std::atomic<int> g_closingSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);
// When the end began (monotonic milliseconds), kNoEnd before.
constexpr int64_t kNoEnd = -1;
std::atomic<int64_t> g_endStartMs{kNoEnd};
static_assert(std::atomic<int64_t>::is_always_lock_free);

// The monotonic clock's milliseconds: clock_gettime is safe in a signal handler, where the
// game's clock is not.
int64_t monotonicMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return int64_t{t.tv_sec} * 1000 + t.tv_nsec / 1'000'000;
}

// Begins the end at now unless it has begun: kNoEnd when this call began it, else when it began.
int64_t beginEnd(int64_t now) {
  int64_t startMs = kNoEnd;
  g_endStartMs.compare_exchange_strong(startMs, now, std::memory_order_relaxed);
  return startMs;
}

void setAction(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

// Puts back the signal's action of the start, its default one (a closing signal ignored then
// has no handler), and raises the signal again: blocked in its own handler, it is taken as the
// handler returns, and the process ends by it.
void endBySignal(int signal) {
  setAction(signal, SIG_DFL, 0);
  raise(signal);
}

void onClosingSignal(int signal) {
  const int savedErrno = errno;
  const int64_t now = monotonicMs();
  const int64_t startMs = beginEnd(now);
  if (startMs == kNoEnd)
    g_closingSignal.store(signal, std::memory_order_relaxed);
  else if (now - startMs >= kSameRequestMs)
    endBySignal(signal);
  errno = savedErrno;
}

bool ignored(int signal) {
  struct sigaction found {};
  return sigaction(signal, nullptr, &found) == 0 && !(found.sa_flags & SA_SIGINFO) &&
         found.sa_handler == SIG_IGN;
}

}  // namespace

void takeProcessSignals() {
  // The system calls the handler falls into go on (SA_RESTART).
  for (int signal : kClosingSignals)
    if (!ignored(signal)) setAction(signal, &onClosingSignal, SA_RESTART);
  setAction(SIGPIPE, SIG_IGN, 0);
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

void noteEndStarted() {
  beginEnd(monotonicMs());
}

}  // namespace qel
