#pragma once
// A downloaded effect animation: frames of front and back parts, the sequence of frames to show
// and, for a mount, the mount's frame lists and rider offsets. As a worn part or mount of a
// character it is kept by the slot's part effect cache (Char::gameAA) and told which frame to
// draw.
//
// Minimal form for the character painters and the part effect cache: the fields they read. The
// blob, its parser and the request for it are not here; the record stays unloaded until
// something fills it.
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/MyVector.h"
#include "platform/Text.h"

namespace qel {

class FrameEff;

class DataSkillEff {
 public:
  // Part record of effect id effId; isHorse for a mount.
  DataSkillEff(int16_t effId, bool isHorse) : effId(effId), isHorse(isHorse) {}

  int16_t effId = 0;
  MyVector<std::shared_ptr<FrameEff>> Frame;  // a frame number indexes this list
  std::optional<Bytes> sequence;              // frame numbers to show; none until parsed
  // Mount records: frame numbers per rider state, and per mount frame the rider's frame and
  // offsets (added to riderDx0 and riderDy0).
  std::optional<Bytes> standFrames, runFrames, jumpFrames, fallFrames, riderFrames, riderDx,
      riderDy;
  int8_t blockFrames = 0;  // frames per set of a mount
  int8_t riderDx0 = 0, riderDy0 = 0;
  int64_t timeRemove = 0;  // the part effect cache's last look-up, ms
  bool isLoadData = false;
  bool isHorse = false;
  bool wantDetroy = false;  // an attached record that ended
};

}  // namespace qel
