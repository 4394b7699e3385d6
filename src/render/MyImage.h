#pragma once
// One downloaded picture with the times of its last request and last use (wall-clock ms).
#include <cstdint>
#include <memory>

#include "platform/Clock.h"

namespace qel {

class Image;

// One downloaded picture with the times of its last request and use.
class MyImage {
 public:
  MyImage() : timeUse(Clock::now()) {}

  std::shared_ptr<Image> img;  // none until it arrives, or when it did not decode
  int64_t timerequest = 0;     // when the server was last asked; 0 when never
  int64_t timeUse;             // when a draw last asked for it
};

}  // namespace qel
