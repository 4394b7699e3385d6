#pragma once
// The base of characters and monsters: the effects attached to the object.
//
// Minimal form for the character record: the attached-effect list, made empty before anything
// else of the object.
#include <memory>

#include "platform/MyVector.h"

namespace qel {

class DataSkillEff;

class MainObject {
 public:
  virtual ~MainObject() = default;

  MyVector<std::shared_ptr<DataSkillEff>> vecEFfect;  // attached effect records, oldest first
};

}  // namespace qel
