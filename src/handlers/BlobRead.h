#pragma once
// Shared steps of the game-data blob readers.
#include <string>

#include "platform/GameError.h"

namespace qel::blob {

// Runs read; true when it ran to its end. An input failure (data ending early, malformed text)
// is printed under the boundary and gives false; any other failure passes on.
template <class F>
bool readWhole(const char* boundary, F&& read) {
  try {
    read();
    return true;
  } catch (const IOError& e) {
    printBoundary(boundary, e);
    return false;
  }
}

// A signed count read from the blob: a negative one is a format failure.
inline size_t count(int n, const char* what) {
  if (n < 0) throw GameError(std::string("negative ") + what + " count " + std::to_string(n));
  return static_cast<size_t>(n);
}

}  // namespace qel::blob
