#pragma once
// One frame of a skill effect: the parts drawn in front of the owner and those drawn behind it.
#include <memory>

#include "platform/MyVector.h"
#include "world/PartFrame.h"

namespace qel {

// One frame of a skill effect.
class FrameEff {
 public:
  FrameEff(MyVector<std::shared_ptr<PartFrame>> top, MyVector<std::shared_ptr<PartFrame>> bottom)
      : listPartTop(std::move(top)), listPartBottom(std::move(bottom)) {}

  MyVector<std::shared_ptr<PartFrame>> listPartTop;
  MyVector<std::shared_ptr<PartFrame>> listPartBottom;
};

}  // namespace qel
