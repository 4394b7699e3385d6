/*
 * The state moves only forward and is read without the lock; the mutex and condition variable
 * serve just the threads that sleep in a wait.
 */
#include "platform/FirstFrame.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace qel {

namespace {

enum State { kNone, kExpected, kPassed };

std::atomic<int> gState{kNone};
std::mutex gMutex;
std::condition_variable gPassed;

// How often a wait looks at its cancel flag.
constexpr auto kCancelCheck = std::chrono::milliseconds(20);

}  // namespace

void FirstFrame::expect() {
  int none = kNone;
  // Succeeds only from kNone, so a call after passed() cannot make waits hold again.
  gState.compare_exchange_strong(none, kExpected);
}

void FirstFrame::passed() {
  if (gState.load() == kPassed) return;
  {
    // Stored under the mutex so that the change cannot fall between a waiter's test and its sleep,
    // which would miss the notification.
    std::lock_guard<std::mutex> lk(gMutex);
    gState = kPassed;
  }
  gPassed.notify_all();
}

void FirstFrame::wait(int64_t timeoutMs, const std::atomic<bool>* cancelled) {
  if (gState.load() != kExpected) return;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  std::unique_lock<std::mutex> lk(gMutex);
  while (gState.load() == kExpected && !(cancelled && cancelled->load())) {
    const auto now = std::chrono::steady_clock::now();
    if (now >= end) return;
    gPassed.wait_for(lk, std::min<std::chrono::steady_clock::duration>(end - now, kCancelCheck));
  }
}

}  // namespace qel
