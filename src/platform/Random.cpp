#include "platform/Random.h"

#include <chrono>

#include "platform/GameError.h"

namespace qel {

namespace {
int64_t uniqueSeed() {
  static std::atomic<uint64_t> uniquifier{8682522807148012ULL};
  uint64_t u = uniquifier.load();
  uint64_t next;
  do {
    next = u * 1181783497276652981ULL;
  } while (!uniquifier.compare_exchange_weak(u, next));
  auto t = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  return static_cast<int64_t>(next ^ static_cast<uint64_t>(t));
}
}  // namespace

Random::Random() : Random(uniqueSeed()) {}

Random::Random(int64_t seed) {
  setSeed(seed);
}

void Random::setSeed(int64_t seed) {
  seed_.store((static_cast<uint64_t>(seed) ^ kMultiplier) & kMask);
}

int32_t Random::next(int bits) {
  uint64_t old = seed_.load(), nxt;
  do {
    nxt = (old * kMultiplier + 0xB) & kMask;
  } while (!seed_.compare_exchange_weak(old, nxt));
  return static_cast<int32_t>(static_cast<uint32_t>(nxt >> (48 - bits)));
}

int32_t Random::nextInt(int32_t n) {
  if (n <= 0) throw GameError("bound must be positive: " + std::to_string(n));
  if ((n & -n) == n) return static_cast<int32_t>((static_cast<int64_t>(n) * next(31)) >> 31);
  int32_t bits, val;
  do {
    bits = next(31);
    val = bits % n;
    // Redraw when bits lies in the last incomplete block of n values below 2^31.
  } while (static_cast<int32_t>(static_cast<uint32_t>(bits) - static_cast<uint32_t>(val) +
                                static_cast<uint32_t>(n - 1)) < 0);
  return val;
}

}  // namespace qel
