#pragma once
// The game's random generator: a 48-bit linear congruential generator with the drand48
// parameters (multiplier 0x5DEECE66D, increment 11). Draws from several threads are safe: each
// replaces the state with one compare-and-swap.
#include <atomic>
#include <cstdint>

namespace qel {

// The game's random generator.
class Random {
 public:
  // Seeded from the high-resolution clock mixed with a value that changes for every generator.
  Random();
  explicit Random(int64_t seed);
  void setSeed(int64_t seed);

  // The top `bits` bits (1 to 32) of the next state.
  int32_t next(int bits);
  // 32 random bits.
  int32_t nextInt() { return next(32); }
  // Uniform in [0, n); GameError when n is not positive.
  int32_t nextInt(int32_t n);

 private:
  static constexpr uint64_t kMultiplier = 0x5DEECE66DULL;
  static constexpr uint64_t kMask = (1ULL << 48) - 1;
  std::atomic<uint64_t> seed_;
};

}  // namespace qel
