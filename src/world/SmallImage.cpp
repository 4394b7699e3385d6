/*
 * Draws small pictures by id from two sources, the atlas sheets first and the cached individual
 * icons second. A draw takes what the open paint already found, else tests the atlas, else fetches
 * the icon from its record or the server, whose answer storeIcon puts into the same entry. A
 * finding counts only while its number equals paintNumber, so code that replaces the atlas, the
 * sheets or an icon's picture calls forget(). Draws stamp timeUse, by which releaseIdleIcons picks
 * the entries to drop.
 */
#include "world/SmallImage.h"

#include <algorithm>

#include "net/service/Service.h"
#include "platform/ByteStream.h"
#include "platform/Clock.h"
#include "platform/GameError.h"
#include "platform/RMS.h"
#include "platform/Slot.h"
#include "render/Image.h"
#include "render/mGraphics.h"

namespace qel {

SmallImageState& SmallImage::st() {
  return Slot::current().state<SmallImageState>();
}

SmallImage::SmallImage() {
  loadAtlas();
}

void SmallImage::readAtlas(const Bytes& data, std::shared_ptr<AtlasTable>& table) {
  ByteReader in(data);
  int count = in.readShort();
  if (count < 0) throw GameError("negative atlas count");
  // Handed to the caller before any entry is read, so that when the reader throws midway loadAtlas
  // still holds the partly filled table.
  table = std::make_shared<AtlasTable>(static_cast<size_t>(count));
  for (auto& e : *table) {
    e[0] = in.readUnsignedByte();
    for (int k = 1; k < 5; ++k) e[static_cast<size_t>(k)] = in.readShort();
  }
}

void SmallImage::loadAtlas() {
  std::shared_ptr<AtlasTable> table;
  guard("SmallImage.loadAtlas", [&] {
    auto bytes = RMS::loadRMS(kAtlasRecord, RMS::Kind::data);
    if (!bytes) throw GameError("missing record xq_image");
    readAtlas(*bytes, table);
  });
  // A table cut short by the end of the data is used as far as it was read.
  if (table) st().smallImg = std::move(table);
  forget();
}

void SmallImage::loadBigImage() {
  auto& s = st();
  s.imgbig = {};
  forget();
  for (int k = 0; k < 5; ++k)
    s.imgbig[static_cast<size_t>(k)] = Image::forZoom("/img/Big" + std::to_string(k) + ".png");
}

bool SmallImage::fitsAtlas(int id) {
  auto& s = st();
  const auto& table = s.smallImg;
  if (!table || id < 0 || id >= static_cast<int>(table->size())) return false;
  const auto& e = (*table)[static_cast<size_t>(id)];
  // A sheet number beyond the five sheets, or a sheet not loaded, has no rectangle to give.
  if (e[0] < 0 || e[0] >= static_cast<int>(s.imgbig.size())) return false;
  const auto& sheet = s.imgbig[static_cast<size_t>(e[0])];
  if (!sheet) return false;
  int W = sheet->getWidth(), H = sheet->getHeight();
  // The comparison is strict: a 256 pixel wide entry on a 256 pixel wide sheet does not fit and is
  // drawn as an individual icon.
  return e[1] < W && e[3] < W && e[2] < H && e[4] < H;
}

void SmallImage::drawAtlas(mGraphics& g, int id, int x, int y, int transform, int anchor) {
  drawAtlas(st(), g, id, x, y, transform, anchor);
}

void SmallImage::drawAtlas(SmallImageState& s, mGraphics& g, int id, int x, int y, int transform,
                           int anchor) {
  // Nothing is checked here: the caller must know from fitsAtlas, or from a finding of the open
  // paint, that the table, the entry and its sheet exist.
  const auto& e = (*s.smallImg)[static_cast<size_t>(id)];
  g.drawRegion(s.imgbig[static_cast<size_t>(e[0])], e[1], e[2], e[3], e[4], transform, x, y,
               anchor);
}

namespace {

// The cache entry of id, made and put when there is none (made tells which).
std::shared_ptr<MyImage> entryOf(int id, bool& made) {
  auto& table = SmallImage::st().imgNew;
  auto entry = table.get(id);
  made = !entry;
  // The entry is put in the table while still without a picture, so the next call for the id finds
  // it and waits out the retry time instead of asking the server again.
  if (made) {
    entry = std::make_shared<MyImage>();
    table.put(id, entry);
  }
  return entry;
}

}  // namespace

std::shared_ptr<MyImage> SmallImage::fetch(int id) {
  bool made = false;
  auto entry = entryOf(id, made);
  if (made) {
    if (auto bytes = RMS::loadRMS(std::to_string(id), RMS::Kind::data))
      entry->img = Image::fromBytesOrNull(std::make_shared<const Bytes>(std::move(*bytes)));
    // True for a missing record and for record bytes that do not decode; both are asked of the
    // server.
    if (!entry->img) {
      entry->timerequest = Clock::now();
      Service::gI().requestIcon(id);
    }
  } else if (!entry->img) {
    requestAgain(id, *entry);
  }
  return entry;
}

bool SmallImage::requestAgain(int id, MyImage& entry) {
  // Exactly 60,000 ms after the last request this still waits; at 60,001 ms it asks and restarts
  // the wait.
  if (Clock::now() - entry.timerequest <= kRequestRetryMs) return false;
  entry.timerequest = Clock::now();
  Service::gI().requestIcon(id);
  return true;
}

// Only the outermost clock opens the paint and later closes it; a nested one leaves the time, the
// number and the findings alone.
SmallImage::PaintClock::PaintClock() : opened_(!st().paintClockOpen) {
  if (!opened_) return;
  auto& s = st();
  s.paintNowMs = Clock::now();
  s.paintClockOpen = true;
  // A new number: nothing found by an earlier paint holds in this one.
  if (++s.paintNumber == 0) {
    // After the counter wraps, old findings could match a number used again, so they go. Number 0
    // is skipped because unused slots carry it and openPaint returns it for no open paint.
    s.found.clear();
    s.paintNumber = 1;
  }
}

SmallImage::PaintClock::~PaintClock() {
  if (opened_) st().paintClockOpen = false;
}

const SmallImageState::Found* SmallImage::found(int id) {
  return found(st(), id);
}

const SmallImageState::Found* SmallImage::found(const SmallImageState& s, int id) {
  if (!s.paintClockOpen || id < 0 || static_cast<size_t>(id) >= s.found.size()) return nullptr;
  const auto& f = s.found[static_cast<size_t>(id)];
  return f.paint == s.paintNumber ? &f : nullptr;
}

void SmallImage::remember(int id, std::shared_ptr<MyImage> entry) {
  // Ids are 16-bit: the list stays within 32,768 entries.
  constexpr int kMostIds = 32768;
  auto& s = st();
  if (!s.paintClockOpen || id < 0 || id >= kMostIds) return;
  // Slots filled in between carry paint 0 and so match no paint: a first id of 500 makes 501
  // slots, one of them valid.
  if (static_cast<size_t>(id) >= s.found.size()) s.found.resize(static_cast<size_t>(id) + 1);
  s.found[static_cast<size_t>(id)] = {s.paintNumber, std::move(entry)};
}

void SmallImage::forget() {
  auto& s = st();
  s.found.clear();
  // The number moves on even inside an open paint, so a caller comparing openPaint() values also
  // sees that its earlier results no longer hold.
  if (++s.paintNumber == 0) s.paintNumber = 1;
}

int64_t SmallImage::drawTime() {
  const auto& s = st();
  return s.paintClockOpen ? s.paintNowMs : Clock::now();
}

std::shared_ptr<MyImage> SmallImage::entryToDraw(int id, bool& atlas) {
  if (const auto* f = found(id)) {
    atlas = !f->entry;
    return f->entry;
  }
  atlas = fitsAtlas(id);
  if (atlas) {
    remember(id, nullptr);
    return nullptr;
  }
  auto entry = fetch(id);
  // An entry without a picture is not remembered, so each further draw goes through fetch again
  // and the request is repeated when due.
  if (entry->img) remember(id, entry);
  return entry;
}

void SmallImage::drawSmallImage(mGraphics& g, int id, int x, int y, int transform, int anchor) {
  drawSmallImage(st(), g, id, x, y, transform, anchor);
}

void SmallImage::drawSmallImage(SmallImageState& s, mGraphics& g, int id, int x, int y,
                                int transform, int anchor) {
  // Found earlier in the open paint: drawn without looking again.
  const auto* f = found(s, id);
  bool atlas = f && !f->entry;
  std::shared_ptr<MyImage> looked;
  // entryToDraw may grow the list f points into, so it is called only when f is null.
  if (!f) looked = entryToDraw(id, atlas);
  if (atlas) {
    drawAtlas(s, g, id, x, y, transform, anchor);
    return;
  }
  MyImage& entry = f ? *f->entry : *looked;
  if (const auto& img = entry.img) g.drawWhole(*img, transform, x, y, anchor);
  // Stamped even when there is no picture yet, so an icon that is being drawn while its answer is
  // awaited does not become idle.
  entry.timeUse = f ? s.paintNowMs : drawTime();
}

void SmallImage::drawSmallImageFrame(mGraphics& g, int id, int x, int y, int transform, int anchor,
                                     int frame) {
  bool atlas = false;
  const auto entry = entryToDraw(id, atlas);
  if (atlas) {
    drawAtlas(g, id, x, y, transform, anchor);
    return;
  }
  if (const auto& img = entry->img) {
    int w = img->getWidth(), h = img->getHeight();
    // An icon 96 high has frames of 32 rows, and frame 2 starts at row 64; one 30 high is drawn
    // whole whatever the frame.
    if (h < 36)
      g.drawRegion(img, 0, 0, w, h, transform, x, y, anchor);
    else
      g.drawRegion(img, 0, frame * (h / 3), w, h / 3, transform, x, y, anchor);
  }
  entry->timeUse = drawTime();
}

bool SmallImage::isExitsImage(int id) {
  return isExitsImage(st(), id);
}

bool SmallImage::isExitsImage(const SmallImageState& s, int id) {
  if (found(s, id)) return true;
  if (fitsAtlas(id)) {
    remember(id, nullptr);
    return true;
  }
  auto entry = st().imgNew.get(id);
  if (!entry) {
    fetch(id);
    return false;  // even when the record gave the picture: the next call answers true
  }
  if (entry->img) {
    remember(id, entry);
    return true;
  }
  // Deliberate: between two requests a missing icon counts as present.
  return !requestAgain(id, *entry);
}

void SmallImage::storeIcon(int id, const Bytes& bytes) {
  bool made = false;
  auto entry = entryOf(id, made);
  entry->img = Image::fromBytesOrNull(std::make_shared<const Bytes>(bytes));
  // A finding promises an entry with a picture, and the decode above may have replaced that
  // picture or left none.
  forget();
  // Bytes that do not decode are not kept: the icon is asked for again.
  if (entry->img) RMS::trySaveRMS(std::to_string(id), bytes);
}

void SmallImage::releaseIdleIcons() {
  auto& s = st();
  try {
    const int64_t now = Clock::now();
    if (now < s.nextPurgeMs) return;
    auto idle = [now](const std::shared_ptr<MyImage>& entry) {
      return entry && now - entry->timeUse > kIdleReleaseMs;
    };
    int64_t earliest = now;
    const auto keys = s.imgNew.keysWhere([&](int32_t, const auto& entry) {
      if (idle(entry)) return true;
      if (entry) earliest = std::min(earliest, entry->timeUse);
      return false;
    });
    // With an earliest last use of 100,000 the next pass waits until 280,001, the first
    // millisecond at which that icon has been idle for more than 180,000.
    s.nextPurgeMs = earliest + kIdleReleaseMs + 1;
    // The keys were gathered first, so the table is not changed while it is being walked; each
    // entry is tested again before it goes.
    for (const int32_t key : keys) {
      const auto entry = s.imgNew.get(key);
      if (!idle(entry)) continue;
      if (auto img = entry->img) img->releaseTexture();
      s.imgNew.remove(key);
      forget();
    }
  } catch (const std::exception&) {
    // The next update starts a new pass.
  }
}

}  // namespace qel
