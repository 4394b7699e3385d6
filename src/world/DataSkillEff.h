#pragma once
// A downloaded effect animation: image rectangles, frames of front and back parts, the sequence
// of frames to show and, for a mount, the mount's frame tables and rider offsets. It serves as a
// worn part or mount of a character (told which frame to draw) and as an effect attached to a
// character or monster by the server (stepping through its own sequence).
//
// The blob of an effect id is asked of the server once per slot (GameData.listbyteData holds it)
// and parsed into every record of that id. Part records and painting run on the window thread;
// an attached record is made (and may parse) on the reader thread before it is appended.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/MyVector.h"
#include "platform/Text.h"
#include "world/FrameEff.h"

namespace qel {

class mGraphics;

// A rectangle of the effect's image, game pixels.
struct EffRect {
  int16_t x = 0, y = 0, w = 0, h = 0;
  bool operator==(const EffRect&) const = default;
};

// A downloaded effect animation: a worn part, a mount or an attached effect.
class DataSkillEff {
 public:
  // Part record (a worn part or, with isHorse, a mount): loads at once.
  DataSkillEff(int16_t effId, bool isHorse);
  // Attached record: time -1 plays endlessly with pauses of pauseTime ms, 0 plays once, any
  // other value loops until now + time.
  DataSkillEff(int16_t effId, int64_t time, int pauseTime, bool isHead);

  // Load: asks for the blob once per id and slot (an EffectData placeholder under the id's
  // decimal text, then Service.doGetByteData), parses it once it is there. Never fails.
  void load(std::nullptr_t);
  // Parse: fills the record from a blob. A failure ends it silently and leaves the record as far
  // as it got (isLoadData set only once the three lists are read).
  void parse(const Bytes& data);
  // Step of an attached record by its play mode. Never fails.
  void update();
  // Attached record: front (listPartTop) and back (listPartBottom) layer of frame shownFrame.
  void paintAttachedFront(mGraphics& g, int x, int y);
  void paintAttachedBack(mGraphics& g, int x, int y);
  // Part record: back (listPartBottom) and front (listPartTop) layer of frame f; transform 2 or
  // 6 mirrors the placement around x.
  void paintPartBack(mGraphics& g, int x, int y, int transform, int f);
  void paintPartFront(mGraphics& g, int x, int y, int transform, int f);

  int16_t effId = 0;
  MyVector<std::shared_ptr<FrameEff>> Frame;
  std::vector<EffRect> smallImage;
  std::optional<Bytes> sequence;
  std::optional<Bytes> standFrames, runFrames, jumpFrames, fallFrames, riderFrames, riderDx,
      riderDy;
  int8_t blockFrames = 0, riderDx0 = 0, riderDy0 = 0;
  std::array<Bytes, 4> extraLists{};
  std::array<int8_t, 4> extraValues{};
  int64_t timeRemove = 0;  // part records: the cache's last look-up, ms
  int64_t stopTime = 0;
  int64_t resumeTime = 0;
  int32_t pauseTime = 0;
  int8_t shownFrame = 0;
  int16_t framePos = 0;  // wider than a byte: a sequence holds up to 255 entries
  int8_t playMode = 0;   // 1 once, 2 until stopTime, 3 endless with pauses; 0 part records
  bool isLoadData = false;
  bool isHorse = false;
  bool isHead = false;
  bool wantDetroy = false;
  bool isPausing = false;

  // The play mode of an attached time: 3 for -1, 1 for 0, else 2.
  static int8_t modeOf(int64_t time);

 private:
  // One layer of frame f (the front parts when top); an attached record draws nothing while it
  // pauses; a failure is printed once per record.
  void paintLayer(mGraphics& g, int x, int y, int f, bool top, bool mirrored, bool attached);
  void paintList(mGraphics& g, const MyVector<std::shared_ptr<PartFrame>>& list, int x, int y,
                 bool mirrored);
  void paintPart(mGraphics& g, const PartFrame& part, int x, int y, bool mirrored);
  // The frame when it is one of Frame's, else nullptr.
  std::shared_ptr<FrameEff> frameAt(int f) const;
  // Prints a paint failure of this record, once.
  void reportPaintFailure(const std::exception& e, bool attached);
  bool paintFailed_ = false;
};

}  // namespace qel
