#pragma once
// The arrow (or thrown weapon) of a character's ranged attack: it flies towards the monster or
// character its owner has in focus and, on arrival or after ten updates, carries out the
// owner's attack. The owner holds it in `arr`; window thread only.
#include <array>
#include <cstdint>
#include <memory>

namespace qel {

class Char;
class Arrowpaint;
class mGraphics;

// The arrow or thrown weapon of a ranged attack.
class Arrow {
 public:
  // Direction k (0 to 16) covers the angles FRAME[k] to FRAME[k + 1]; ARROWINDEX gives its art
  // frame and TRANSFORM its transform.
  static constexpr std::array<int, 18> FRAME = {0,   15,  37,  52,  75,  105, 127, 142, 165,
                                                195, 217, 232, 255, 285, 307, 322, 345, 370};
  static constexpr std::array<int8_t, 25> ARROWINDEX = {0, 1, 2, 1, 0, 1, 2, 1, 0, 1, 2, 1, 0,
                                                        1, 2, 1, 0, 1, 2, 1, 0, 1, 2, 1, 0};
  static constexpr std::array<int, 16> TRANSFORM = {0, 0, 0, 7, 6, 6, 6, 2, 2, 3, 3, 4, 5, 5, 5, 1};
  // The direction of an angle in degrees (counter-clockwise, y up); 16 or none gives 0.
  static int direction(int angle);

  Arrow(std::shared_ptr<Char> charBelong, std::shared_ptr<Arrowpaint> arrp);

  // One flight step towards the owner's focus; ends the arrow when it arrives, its life runs
  // out or the owner focuses nothing.
  void update();
  void paint(mGraphics& g);
  // Clears the owner's arrow and carries out its attack.
  void endMe();

  std::weak_ptr<Char> charBelong;  // the owner, which holds the arrow
  std::shared_ptr<Arrowpaint> arrp;
  int life = 0;
  int ax = 0, ay = 0, axTo = 0, ayTo = 0;
  int adx = 0, ady = 0;
};

}  // namespace qel
