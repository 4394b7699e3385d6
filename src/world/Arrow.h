#pragma once
// The arrow (or thrown weapon) of a character's ranged attack, held by its owner in `arr`.
//
// Minimal form for the character update, which steps it once per frame; it does not fly yet.
namespace qel {

class Arrow {
 public:
  // One flight step.
  void update() {}
};

}  // namespace qel
