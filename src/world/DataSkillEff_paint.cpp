// The step of an attached record and the four layer painters.
#include <string>

#include "platform/Clock.h"
#include "platform/GameError.h"
#include "platform/Log.h"
#include "render/Image.h"
#include "render/mGraphics.h"
#include "world/DataSkillEff.h"
#include "world/GameData.h"

namespace qel {

// Moves the play position on by one entry, then lets playMode decide what the end of the sequence
// means: 1 plays once and sets wantDetroy, 2 loops until stopTime has passed, 3 rests for
// pauseTime between laps. A record without frames is left untouched.
void DataSkillEff::update() {
  try {
    if (Frame.isEmpty()) return;
    const int64_t now = Clock::now();
    if (isPausing) {
      // The step that ends the pause returns as well, so the position moves again on the following
      // step.
      if (now > resumeTime) isPausing = false;
      return;
    }
    int p = framePos + 1;
    framePos = static_cast<int16_t>(p);
    const int length = sequence ? static_cast<int>(sequence->size()) : 0;
    switch (playMode) {
      case 1:
        // With 3 entries, position 2 steps to 3 and wraps to 0. Both framePos and p are reset,
        // because p picks the shown frame below.
        if (sequence && p >= length) {
          framePos = 0;
          p = 0;
          wantDetroy = true;
        }
        break;
      case 2:
        if (stopTime < now) wantDetroy = true;
        if (sequence && p >= length) {
          framePos = 0;
          p = 0;
        }
        break;
      case 3:
        if (sequence && p >= length) {
          framePos = 0;
          p = 0;
          // A pauseTime of 0 or less loops without a rest.
          isPausing = pauseTime >= 1;
          if (isPausing) resumeTime = now + pauseTime;
        }
        break;
      default: return;
    }
    // An empty sequence fails this test even after the wrap to 0, so shownFrame keeps its old
    // value.
    if (sequence && p >= 0 && p < length) shownFrame = (*sequence)[static_cast<size_t>(p)];
  } catch (const std::exception&) {
    // The record keeps its state.
  }
}

// Returns null for a number outside the list, which paintLayer() takes as nothing to draw.
std::shared_ptr<FrameEff> DataSkillEff::frameAt(int f) const {
  auto lk = Frame.lock();
  return f >= 0 && f < Frame.size() ? Frame.elementAt(f) : nullptr;
}

void DataSkillEff::reportPaintFailure(const std::exception& e, bool attached) {
  // The flag limits the log to the first failure of this record, since painting would otherwise
  // repeat the message at every attempt.
  if (paintFailed_) return;
  paintFailed_ = true;
  printBoundary("DataSkillEff.paint", e);
  if (attached) printErrLine("Err DataSkillEff  paintBottomEff:" + std::to_string(effId));
}

void DataSkillEff::paintPart(mGraphics& g, const PartFrame& part, int x, int y, bool mirrored) {
  if (part.idSmallImg < 0 || part.idSmallImg >= static_cast<int>(smallImage.size())) return;
  const EffRect& r = smallImage[static_cast<size_t>(part.idSmallImg)];
  auto icon = GameData::getIcon(effId);
  if (!icon || !icon->img) return;
  const int z = mGraphics::zoomLevel();
  // The picture's size is divided by the zoom level to bring it to the unit of the part
  // rectangles, so the two can be compared.
  const int W = idiv(icon->img->width, z), H = idiv(icon->img->height, z);
  int rx = r.x, ry = r.y, rw = r.w, rh = r.h;
  if (rx > W) rx = 0;
  if (ry > H) ry = 0;
  // Trims the part to the picture: with W 100, a part at 90 that is 30 wide is cut to 10.
  if (rx + rw > W) rw = W - rx;
  if (ry + rh > H) rh = H - ry;
  const bool flipped = part.flip == 1;
  // Mirroring reflects the part about x, using the trimmed width. With x 100, dx 5 and rw 10 the
  // part covers 105 to 115 normally and 85 to 95 mirrored. A part with its own flip cancels the
  // mirroring, so it is then drawn with transform 0.
  if (mirrored)
    g.drawRegion(icon->img, rx, ry, rw, rh, flipped ? 0 : 2, x - (part.dx + rw), y + part.dy,
                 Graphics::kTopLeft);
  else
    g.drawRegion(icon->img, rx, ry, rw, rh, flipped ? 2 : 0, x + part.dx, y + part.dy,
                 Graphics::kTopLeft);
}

void DataSkillEff::paintList(mGraphics& g, const MyVector<std::shared_ptr<PartFrame>>& list, int x,
                             int y, bool mirrored) {
  for (int i = 0; i < list.size(); ++i)
    if (auto part = elementOrNull(list, i)) paintPart(g, *part, x, y, mirrored);
}

void DataSkillEff::paintLayer(mGraphics& g, int x, int y, int f, bool top, bool mirrored,
                              bool attached) {
  try {
    // A record that is not loaded yet spends this call on loading and draws nothing.
    if (!isLoadData) return load(nullptr);
    // The pause hides the attached effect; painting with an explicit frame number ignores it.
    if (attached && isPausing) return;
    if (auto frame = frameAt(f))
      paintList(g, top ? frame->listPartTop : frame->listPartBottom, x, y, mirrored);
  } catch (const std::exception& e) {
    reportPaintFailure(e, attached);
  }
}

void DataSkillEff::paintAttachedFront(mGraphics& g, int x, int y) {
  paintLayer(g, x, y, shownFrame, true, false, true);
}

void DataSkillEff::paintAttachedBack(mGraphics& g, int x, int y) {
  paintLayer(g, x, y, shownFrame, false, false, true);
}

// Takes the frame from the caller instead of shownFrame, so it does not depend on update().
// Transforms 2 and 6 count as mirrored, all others as unmirrored.
void DataSkillEff::paintPartBack(mGraphics& g, int x, int y, int transform, int f) {
  paintLayer(g, x, y, f, false, transform == 2 || transform == 6, false);
}

void DataSkillEff::paintPartFront(mGraphics& g, int x, int y, int transform, int f) {
  paintLayer(g, x, y, f, true, transform == 2 || transform == 6, false);
}

}  // namespace qel
