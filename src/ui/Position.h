#pragma once
// A point in game pixels; as a weather particle also its drift, depth layer and animation phase
// (its position then in tenths of a game pixel).
namespace qel {

// A point in game pixels, or a weather particle.
struct Position {
  int x = 0, y = 0;
  int v = 0;
  int layer = 0;
  int phase = 0;
  int phaseLimit = 0;
};

}  // namespace qel
