#pragma once
// A monster egg: it falls from above a template-202 monster, lands on a ground cell, hatches,
// and at frame 6 wakes its owner (status 5) and leaves the egg list (Mob vEggMonter).
//
// Eggs are made on the reader thread (in the monster's construction), updated and painted on
// the window thread, all with the slot lock held.
#include <cstdint>
#include <memory>

namespace qel {

class Mob;
class mGraphics;

// The owner of every egg of the slot (EggMonters::st()).
struct EggMontersState {
  // The owner of every egg: the template-202 monster constructed last; empty once it is gone.
  std::shared_ptr<Mob*> ownerEgg;
};

// A monster egg.
class EggMonters {
 public:
  static EggMontersState& st();
  // The owner, or none.
  static Mob* ownerEgg();

  EggMonters(int x, int y) : x(x), y(y) {}

  // In view, and the owner (if any) not hidden (status 8).
  bool isInView() const;
  // One frame of the egg: it falls and lands while in view (and its owner not hidden), then
  // hatches; true at frame 6, when the owner (if any) wakes with status 5 and the egg is done.
  bool update();
  // The egg's frame of GameScr imgEggMonters, bottom-centred at (x, y).
  void paint(mGraphics& g) const;
  // The update of every egg of the list, each once; a finished egg leaves the list.
  static void updateAll();

  int x = 0, y = 0;
  int frame = 0;  // 0 to 3 falling, then counting while hatching; 6 ends the egg
  int vy = 0;
  int8_t status = 0;  // 0 falling, 1 hatching
};

}  // namespace qel
