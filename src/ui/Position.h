#pragma once
// A point in game pixels.
namespace qel {

struct Position {
  int x = 0, y = 0;
};

}  // namespace qel
