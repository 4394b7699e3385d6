#pragma once
// A pet's attack played on its target: the small images frameStart to frameEnd, tickSpeed
// painted frames each, over the target and mirrored with the master's facing. Made on the reader
// thread (command -30/-50), played and dropped by the scene painter.
#include <memory>

namespace qel {

class Char;
class MainObject;
class mGraphics;

// A pet's attack played on its target.
class AnimationPetAttack {
 public:
  // The three values after tickSpeed are not kept.
  AnimationPetAttack(std::shared_ptr<MainObject> target, std::shared_ptr<Char> master,
                     int frameStart, int frameEnd, int tickSpeed, int b, int s1, int s2,
                     bool onTop);

  // One painted frame; false once the animation has ended (its holder then drops it).
  bool paint(mGraphics& g);
  // The image of the next tick (countTick advanced); a tickSpeed below 1 counts as 1.
  int nextImage();

  std::shared_ptr<MainObject> target;
  std::weak_ptr<Char> master;  // the pet's owner, which may hold the animation
  int frameStart = 0, frameEnd = 0;
  int tickSpeed = 1;
  int countTick = 0;
  bool onTop = false;
};

}  // namespace qel
