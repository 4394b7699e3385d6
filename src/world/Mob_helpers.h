#pragma once
// Small helpers shared by the monster update's files.
#include <cstdint>
#include <optional>

#include "platform/GameError.h"

namespace qel::mob {

// The slot's frame counter.
int tick();
// |a - b| without overflow.
int64_t absDiff(int a, int b);
// Whether the cell at (x, y) is ground (bounded by column and row; never with a tile size of 0).
bool onGround(int x, int y);
// The value of a field the template may not have received yet; GameError when it has not.
template <class T>
const T& present(const std::optional<T>& field, const char* what) {
  if (!field) throw GameError(what);
  return *field;
}

}  // namespace qel::mob
