#pragma once
// The base of characters and monsters: the effects attached to the object.
//
// Minimal form for the character record and its update: the attached-effect list, made empty
// before anything else of the object, and the owner's step that drops the finished records.
#include <memory>

#include "platform/MyVector.h"

namespace qel {

class DataSkillEff;

class MainObject {
 public:
  virtual ~MainObject() = default;

  MyVector<std::shared_ptr<DataSkillEff>> vecEFfect;  // attached effect records, oldest first

  // The owner's update of its attached effects (kind 0 a character, 1 a monster; state its
  // statusMe or status): the records that ended are removed.
  void gameAA(int kind, int state);
};

}  // namespace qel
