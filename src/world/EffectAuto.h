#pragma once
// An auto effect: an animation whose template and picture come from the server the first time
// an effect of that id is needed, kept in two per-slot caches. It waits until both are there
// (asking again after more than 3000 ms for the template, 6000 ms for the picture), plays its
// sequence and ends by loop count or end time. Unused pictures leave the cache after more than
// 60,000 ms, templates 600,000 ms after they were made.
//
// Effects are started and templates and pictures stored on the reader thread; update, paint and
// the evictions run on the window thread; all with the slot lock held.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/Text.h"
#include "platform/mHashtable.h"
#include "world/Effect2.h"

namespace qel {

class EffAtutoTemp;
class MyImage;

// The auto effects' template and picture caches, one per slot (EffectAuto::st()).
struct EffectAutoState {
  std::array<std::shared_ptr<EffAtutoTemp>, 20> arrEffAtutoTemplate{};  // as last seen by an update
  mHashtable<std::string, std::shared_ptr<EffAtutoTemp>> dataEffAuto;   // by the id's decimal text
  mHashtable<std::string, std::shared_ptr<MyImage>> imgEffAuto;
};

// An animation whose template and picture come from the server.
class EffectAuto : public Effect2 {
 public:
  static constexpr int kTemplates = 20;
  static constexpr int64_t kTemplateRetryMs = 3001;
  static constexpr int64_t kImageRetryMs = 6001;
  static constexpr int64_t kImageIdleMs = 60'001;
  static constexpr int64_t kTemplateLifeMs = 600'001;

  static EffectAutoState& st();

  // Starts an effect at (x, y): loop below 0 repeats it until its end, seconds of 1 or more
  // give an end time now + seconds x 1000 (the product in 32 bits). An id outside 0 to 19 is
  // refused with GameError (nothing is added).
  static void playAt(int16_t id, int x, int y, int8_t loop, int seconds, int dir);
  // A template that arrived: parsed into the placeholder of its id. GameError when the id was
  // never asked for or the bytes do not parse (the placeholder stays); nothing when one is loaded.
  static void storeTemplate(int16_t id, const std::optional<Bytes>& data);
  // A picture that arrived, decoded into the holder of its id (made when missing).
  static void storeImage(int16_t id, const Bytes& data);
  // Parses template bytes: image parts, frames, sequence; nullptr on any failure.
  static std::shared_ptr<EffAtutoTemp> parseTemplate(int16_t id, const std::optional<Bytes>& data);
  // The evictions: pictures unused for kImageIdleMs, then templates older than kTemplateLifeMs.
  static void evictImages();
  static void evictTemplates();

  void paint(mGraphics& g) override;
  void update() override;

  int16_t id = 0;
  int x = 0, y = 0;
  int8_t loopCount = 0;
  bool isInfinite_loop = false;
  int64_t endTime = -1;  // -1: none
  int dir = 1;           // below 1 draws mirrored
  int f = 0;             // position in the sequence
  std::shared_ptr<MyImage> img;

 private:
  void step();
};

}  // namespace qel
