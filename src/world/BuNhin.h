#pragma once
// A training dummy of the current map: a named target that monsters can be ordered to attack;
// it flashes at its next paint in view once a blow has landed on it.
//
// Dummies are made on the reader thread and painted on the window thread, with the slot lock
// held.
#include <cstdint>
#include <string>

namespace qel {

class mGraphics;

// A training dummy of the current map.
class BuNhin {
 public:
  BuNhin(std::string name, int16_t x, int16_t y) : name(std::move(name)), x(x), y(y) {}

  // In view: the name, the dummy (small image 1180), and the hit flash (288) once, which clears
  // isInjure. Out of view nothing is drawn and isInjure stays.
  void paint(mGraphics& g);
  // Whether it stands on the screen (the camera's view and 30 pixels below).
  bool inView() const;

  std::string name;
  int16_t x = 0, y = 0;
  bool isInjure = false;
};

}  // namespace qel
