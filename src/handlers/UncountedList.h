#pragma once
// Server lists with no count, whose entries run to the end of the payload. A frame may hold
// 16 MiB, millions of entries of a few bytes, each an object made under the slot lock: such a
// list takes a bounded number of entries and skips the rest.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "handlers/Guards.h"
#include "platform/ByteStream.h"
#include "platform/GameError.h"

namespace qel {

// The most entries an uncounted list takes (the clan list's own count limit, far above any list
// a window pages through).
inline constexpr size_t kMostUncountedEntries = 32'767;

// Reads entries with readOne until a read fails, which is the normal end of the list (the
// entries read so far stay, nothing is printed), or until kMostUncountedEntries are read: the
// bytes left after that many are skipped with one failure line caught at `boundary`.
template <class Read>
auto readUncounted(ByteReader& r, const char* boundary, Read readOne) {
  std::vector<decltype(readOne())> entries;
  quietly([&] {
    while (entries.size() < kMostUncountedEntries) entries.push_back(readOne());
  });
  if (entries.size() == kMostUncountedEntries && r.available() > 0) {
    printBoundary(boundary,
                  GameError("list of more than " + std::to_string(kMostUncountedEntries) +
                            " entries: " + std::to_string(r.available()) + " bytes skipped"));
    r.skip(static_cast<int64_t>(r.available()));
  }
  return entries;
}

}  // namespace qel
