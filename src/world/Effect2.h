#pragma once
// The base of painted effects, and the slot's list of running world effects.
//
// Minimal form for the character record: the list the server effects join.
#include <memory>

#include "platform/MyVector.h"

namespace qel {

class Effect2;
class mGraphics;

struct Effect2State {
  MyVector<std::shared_ptr<Effect2>> vEffect2;
};

class Effect2 {
 public:
  static Effect2State& st();
  virtual ~Effect2() = default;
  virtual void paint(mGraphics& g) {}
  virtual void update() {}
};

}  // namespace qel
