#pragma once
// A chain of lightning from a source through its targets.
//
// Minimal form for the attack: the creator, which appends the lightning with its source,
// targets and colour to vEffect2.
#include <array>
#include <memory>

#include "platform/MyVector.h"
#include "world/EPosition.h"
#include "world/Effect2.h"

namespace qel {

using PointList = MyVector<std::shared_ptr<EPosition>>;

class Lightning : public Effect2 {
 public:
  // Adds a lightning from source through targets in list order; colour is the edges' 0xRRGGBB.
  // The flag is not read (callers pass 1).
  static void gameAA(std::shared_ptr<PointList> targets, std::shared_ptr<EPosition> source,
                     int flag, int colour);

  std::array<int, 2> color{0xFCFCFD, 0xAAB7FC};  // core, edges
  std::shared_ptr<PointList> listPos = std::make_shared<PointList>();  // the targets
  std::shared_ptr<EPosition> posangle;                                 // the source
};

}  // namespace qel
