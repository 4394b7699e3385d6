#pragma once
// The base of characters and monsters: the effects attached to the object.
//
// Minimal form for the character record, its update and the monsters: the attached-effect list,
// made empty before anything else of the object, the owner's step that drops the finished
// records, and its two paint layers. The records draw nothing yet.
#include <memory>

#include "platform/MyVector.h"

namespace qel {

class DataSkillEff;
class mGraphics;

class MainObject {
 public:
  virtual ~MainObject() = default;

  MyVector<std::shared_ptr<DataSkillEff>> vecEFfect;  // attached effect records, oldest first

  // The owner's update of its attached effects (kind 0 a character, 1 a monster; state its
  // statusMe or status): the records that ended are removed.
  void gameAA(int kind, int state);
  // Back layer (before the body) and front layer (after it) of every record at (x, y); a head
  // record at (x, y + h + 4).
  void gameAB(mGraphics& g, int x, int y, int h);
  void gameAA(mGraphics& g, int x, int y, int h);
};

}  // namespace qel
