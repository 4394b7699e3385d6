#pragma once
// A downloaded effect animation: used as a worn part or a mount costume of a character (told
// which frame to draw), or attached to a character or monster by the server.
//
// Minimal form for the character update: the fields the part and mount steps read, filled by
// whoever has the data (tests fill them themselves); the blob and its request come later.
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/MyVector.h"
#include "platform/Text.h"

namespace qel {

class FrameEff;

class DataSkillEff {
 public:
  DataSkillEff(int16_t effId, bool isHorse) : effId(effId), isHorse(isHorse) {}

  int16_t effId = 0;
  MyVector<std::shared_ptr<FrameEff>> Frame;  // the frames; their count is the frame count
  std::optional<Bytes> sequence;              // the frames to show, in order
  // A mount costume's frame sequences per pose, and per mount frame the rider's body frame and
  // offsets.
  std::optional<Bytes> standFrames, runFrames, jumpFrames, fallFrames, riderFrames, riderDx,
      riderDy;
  int8_t blockFrames = 0;         // frames per set
  int8_t riderDx0 = 0, riderDy0 = 0;  // the rider's base offsets
  int64_t timeRemove = 0;         // the part cache's last look-up
  bool isLoadData = false;
  bool isHorse = false;
  bool wantDetroy = false;  // an attached record that ended
};

}  // namespace qel
