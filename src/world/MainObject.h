#pragma once
// The base of characters and monsters: the effect animations the server attached to the object,
// stepped once per update of the owner and painted behind and in front of its body.
//
// Records are appended on the reader thread (command 125/0), stepped, removed and painted on the
// window thread, all with the slot lock held.
#include <memory>

#include "platform/MyVector.h"

namespace qel {

class DataSkillEff;
class mGraphics;

// The base of characters and monsters: their attached effect animations.
class MainObject {
 public:
  virtual ~MainObject() = default;

  MyVector<std::shared_ptr<DataSkillEff>> vecEFfect;

  // The owner's update of its attached effects: kind 0 a character, 1 a monster; state its
  // statusMe or status. Every record is stepped once; ended ones are removed; a dead character
  // (state 14) or a monster of status 0 then loses them all.
  void updateEffects(int kind, int state);
  // Back layer (before the body) and front layer (after it) of every record at (x, y); a head
  // record at (x, y + h + 4).
  void paintEffectsBack(mGraphics& g, int x, int y, int h);
  void paintEffectsFront(mGraphics& g, int x, int y, int h);
};

}  // namespace qel
