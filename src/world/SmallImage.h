#pragma once
// Small pictures addressed by an icon id: a rectangle of one of five atlas sheets when the atlas
// record "xq_image" covers the id, else an individual icon read from the slot's record named by
// the id, asked of the server when the record is missing (at most once per 60 s), stored when
// the answer comes, and released when not drawn for 180 s. All state is per slot.
//
// Drawing, the existence test, the purge and the sheet loading run on the window thread; the
// store and the atlas read on the reader thread; all with the slot lock held.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Text.h"
#include "platform/mHashtable.h"
#include "render/MyImage.h"

namespace qel {

class Image;
class mGraphics;

// Entry per icon id: sheet, x, y, width, height (game pixels).
using AtlasTable = std::vector<std::array<int, 5>>;

// The small pictures' atlas, sheets and icon cache, one set per slot (SmallImage::st()).
struct SmallImageState {
  // Replaced whole; absent until the atlas record has been read.
  std::shared_ptr<const AtlasTable> smallImg;
  std::array<std::shared_ptr<Image>, 5> imgbig{};        // the sheets; empty while not loaded
  mHashtable<int32_t, std::shared_ptr<MyImage>> imgNew;  // individual icons by id
  // While a PaintClock is open: the clock read when it opened, which the draws stamp as their
  // last use (the purge's idle time is minutes, a paint milliseconds).
  int64_t paintNowMs = 0;
  bool paintClockOpen = false;
  // What the open paint found for each id it drew or tested: the atlas (no entry), or an icon
  // entry that holds its picture. A paint changes neither; whatever else changes them forgets all
  // (forget()). Valid while the paint of that number is open.
  struct Found {
    uint32_t paint = 0;
    std::shared_ptr<MyImage> entry;
  };
  std::vector<Found> found;
  uint32_t paintNumber = 0;
  // No icon can be idle before this time (ms): the earliest last use at the last purge's walk
  // plus the idle time, since last uses only move on and new entries are used now.
  int64_t nextPurgeMs = 0;
};

// Small pictures addressed by an icon id.
class SmallImage {
 public:
  static constexpr int64_t kRequestRetryMs = 60'000;
  static constexpr int64_t kIdleReleaseMs = 180'000;
  static constexpr const char* kAtlasRecord = "xq_image";

  static SmallImageState& st();

  // Reads the atlas record.
  SmallImage();
  // Reads "xq_image" into the atlas table. A missing record or a negative count is printed and
  // leaves the table as it was; data ending early is printed and the entries read are used.
  static void loadAtlas();
  // Reads an atlas record: count, then sheet (unsigned byte), x, y, width and height (16-bit) per
  // entry. The table is made (zero entries) once the count is read and filled as far as the data
  // goes; throws GameError for a negative count or data ending early.
  static void readAtlas(const Bytes& data, std::shared_ptr<AtlasTable>& table);
  // Drops the sheets, then loads "/img/Big0.png" to "/img/Big4.png" of the zoom folder.
  static void loadBigImage();

  // Whether the id draws from the atlas: a table entry whose x, width, y and height are each
  // below the size of its sheet, on one of the five sheets, which is loaded.
  static bool fitsAtlas(int id);

  // Icon id at (x, y), game pixels.
  static void drawSmallImage(mGraphics& g, int id, int x, int y, int transform, int anchor);
  // The same with the slot's state at hand (several pictures drawn in a row).
  static void drawSmallImage(SmallImageState& s, mGraphics& g, int id, int x, int y, int transform,
                             int anchor);
  // The same; an individual icon 36 or more game pixels tall is three frames stacked, of which
  // `frame` is drawn.
  static void drawSmallImageFrame(mGraphics& g, int id, int x, int y, int transform, int anchor,
                                  int frame);
  // Whether the icon can be drawn now; starts fetching it otherwise.
  static bool isExitsImage(int id);
  // The same with the slot's state at hand (a part's pictures tested in a row).
  static bool isExitsImage(const SmallImageState& s, int id);
  // The number of the open paint, 0 when none is open: what it found holds while the number
  // stays.
  static uint32_t openPaint(const SmallImageState& s) {
    return s.paintClockOpen ? s.paintNumber : 0;
  }
  // Whether the open paint found id (isExitsImage then answers true with nothing else done).
  static bool isFound(const SmallImageState& s, int id) { return found(s, id) != nullptr; }
  // The server's answer for an icon: decoded into its entry (made when missing) and, when the
  // bytes decode, written to its record; otherwise the entry is left without a picture, so the
  // icon is asked for again.
  static void storeIcon(int id, const Bytes& bytes);
  // Reads the clock once for the draws of one paint (nested ones keep the outer reading).
  class PaintClock {
   public:
    PaintClock();
    ~PaintClock();
    PaintClock(const PaintClock&) = delete;
    PaintClock& operator=(const PaintClock&) = delete;

   private:
    bool opened_;
  };
  // Releases the icons not drawn for more than kIdleReleaseMs.
  static void releaseIdleIcons();
  // The cache entry of an individual icon, made (record read, server asked) when missing, asked
  // for again when still without a picture more than kRequestRetryMs after the last request.
  static std::shared_ptr<MyImage> fetch(int id);

 private:
  // Asks the server again when the last request is more than kRequestRetryMs old.
  static bool requestAgain(int id, MyImage& entry);
  // What the open paint found for id; nullptr when it found nothing yet or no paint is open.
  static const SmallImageState::Found* found(int id);
  static const SmallImageState::Found* found(const SmallImageState& s, int id);
  // Keeps what the open paint found for id (nothing when no paint is open).
  static void remember(int id, std::shared_ptr<MyImage> entry);
  // Forgets what the paints found: the atlas, the sheets or the icons changed.
  static void forget();
  // What a draw of id draws from: the atlas (atlas set, no entry) or the icon's entry, fetched
  // when the open paint has not found it yet.
  static std::shared_ptr<MyImage> entryToDraw(int id, bool& atlas);
  static void drawAtlas(mGraphics& g, int id, int x, int y, int transform, int anchor);
  static void drawAtlas(SmallImageState& s, mGraphics& g, int id, int x, int y, int transform,
                        int anchor);
  // The time a draw stamps as the icon's last use.
  static int64_t drawTime();
};

}  // namespace qel
