#pragma once
// A monster soul: a single soul that rises from a monster and flies to a character (kind 1), or
// a burst of five particles drifting up around a character (kind 2). It lives in GameScr
// vMobSoul and removes itself from there when done.
//
// Souls are made on the reader thread, updated and painted on the window thread, all with the
// slot lock held.
#include <array>
#include <memory>

namespace qel {

class Char;
class mGraphics;

// A monster soul flying to a character, or a burst around one.
class MobSoul {
 public:
  // A burst at a character's position (x, y).
  MobSoul(int x, int y);
  // A single soul from a monster's position (x, y) to c.
  MobSoul(int x, int y, std::shared_ptr<Char> c);

  // One frame; may remove the soul from vMobSoul.
  void update();
  // Draws the soul (small image 1434 or 1433 by tick).
  void paint(mGraphics& g) const;

  int type = 0;  // 1 single, 2 burst
  std::shared_ptr<Char> c;
  int x = 0, y = 0;
  int xdest = 0, ydest = 0;
  int status = 0;  // single: 1 rising, 2 following
  int timeFollow = 0;
  std::array<int, 5> x0{}, y0{};
  std::array<int, 5> dir{};

 private:
  void removeSelf();
};

}  // namespace qel
