#pragma once
// A monster template: what the map data gives of it (number, kind, name, health, band, speed),
// then, one template at a time as the server answers the image request, its pictures, sheet
// rectangles, frames and frame sequences. A field not received yet is absent (none) or empty.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Text.h"
#include "world/Frame.h"
#include "world/ImageInfo.h"

namespace qel {

class Image;

// A monster template with its pictures and frames.
class MobTemplate {
 public:
  int16_t mobTemplateId = 0;
  int8_t type = 0;        // movement: 0 still, 1 to 3 walks, 4 flies, 5 flies and settles
  uint8_t rangeMove = 0;  // half-width of the band around home the monster wanders in
  uint8_t speed = 0;      // walking or flying step in pixels
  int8_t typeFly = 0;     // 1: a flyer
  int hp = 0;
  std::string name;
  // Frames of an ordinary monster, element 0 the sheet of a framed one; none until the image
  // request was sent (an empty array while it is answered). A slot may be empty.
  std::optional<std::vector<std::shared_ptr<Image>>> imgs;
  std::vector<ImageInfo> imginfo;                     // sheet rectangles of a framed monster
  std::vector<Frame> frameBoss;                       // frames of a framed monster
  std::optional<Bytes> frameBossMove;                 // frame numbers standing and moving
  std::optional<std::vector<Bytes>> frameBossAttack;  // frame numbers per attack kind
  std::optional<Bytes> sequence;
  std::array<std::vector<int>, 4> frameChar{};  // four frame-number sequences, empty until filled
  std::array<int8_t, 4> indexSplash{};
};

}  // namespace qel
