#pragma once
// The template of an auto effect: image parts, frames and the play sequence. A placeholder (asked
// for, not arrived) has no sequence.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Clock.h"
#include "world/Frame.h"
#include "world/ImageInfo.h"

namespace qel {

// The template of an auto effect.
class EffAtutoTemp {
 public:
  EffAtutoTemp() : timeUse(Clock::now()) {}

  std::optional<std::vector<int16_t>> frameRunning;  // frame numbers, into frameEffAuto
  std::vector<ImageInfo> imginfo;
  int64_t timerequest = 0;  // last request, wall-clock ms; 0 when never
  std::vector<Frame> frameEffAuto;
  int64_t timeUse;  // when made; never refreshed
};

}  // namespace qel
