// The monster's paint: attached effects, the body (whole frames, the sinking death, framed
// single-layer and two-layer bodies), the health bar, the rank title and the status icons; and
// the info panel's two previews of a two-layer monster.
#include <algorithm>
#include <cstdint>
#include <exception>
#include <string>

#include "host/GameCanvas.h"
#include "platform/Clock.h"
#include "platform/GameError.h"
#include "platform/Log.h"
#include "render/Image.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Mob.h"
#include "world/Mob_helpers.h"
#include "world/SmallImage.h"

namespace qel {

namespace {

constexpr int kMirror = 2;

int tick() {
  return GameCanvas::st().gameTick;
}

// Looks up picture i of the template and checks both the list and the entry. The result refers
// into the template, so a caller must keep its template pointer while using it.
const std::shared_ptr<Image>& imageAt(const MobTemplate& t, int i) {
  const auto& img = at(need(t.imgs ? &*t.imgs : nullptr, "monster without pictures"), i);
  need(img, "missing monster picture");
  return img;
}

// A sheet rectangle cut to the sheet (SW x SH game pixels).
struct Cut {
  int x0, y0, pw, ph;
};

// An origin past the edge goes back to 0, then the size is shortened to what is left. On a sheet
// 100 wide, x0 90 with width 20 keeps 10 columns. An origin exactly at the edge leaves size 0,
// which drawPart skips.
Cut cutToSheet(const ImageInfo& r, int sw, int sh) {
  Cut c{r.x0, r.y0, r.w, r.h};
  if (c.x0 > sw) c.x0 = 0;
  if (c.x0 + c.pw > sw) c.pw = sw - c.x0;
  if (c.y0 > sh) c.y0 = 0;
  if (c.y0 + c.ph > sh) c.ph = sh - c.y0;
  return c;
}

// A region of the sheet in game pixels, drawn on the drawing context at the zoom level.
void drawPart(mGraphics& g, Image& sheet, const Cut& c, int transform, int x, int y, int anchor) {
  if (c.pw <= 0 || c.ph <= 0) return;
  auto tex = sheet.getTexture();
  if (!tex) return;
  // Source and destination are both scaled: at zoom 2 a cut at column 10 reads from texture column
  // 20, and x 50 is drawn at 100.
  const int z = mGraphics::zoomLevel();
  need(g.graphics, "mGraphics without a drawing context")
      ._drawRegion(tex, c.x0 * z, c.y0 * z, c.pw * z, c.ph * z, transform, x * z, y * z, anchor);
}

// Prints a failure of a two-layer monster's layer and the game's line for it.
void layerFailed(const std::exception& e, const char* line, int templateId) {
  printBoundary("Mob.paint", e);
  printFailureLine(line, std::to_string(templateId), line + std::to_string(templateId));
}

constexpr const char* kTopFailed = "Err paintTopMobNew:";
constexpr const char* kBottomFailed = "Err DataSkillEff  paintBottomEff:";

}  // namespace

// Settles the bob offset and the size first, since the body, bar and icons are all placed from py,
// w and h. The marks and icons come after the try block, so they are painted even when the body
// fails.
void Mob::paint(mGraphics& g) {
  if (!isDrawable()) return;
  int py = y;
  // These four templates step through positions 0 to 11, one for each paint. For others flierDrift
  // may set the index to -1, which the range test below turns into no offset.
  if (templateId >= 205 && templateId <= 208 && ++bobIndex > 11) bobIndex = 0;
  const auto& bob = Char::st().locate;
  // The offset goes into py only; y keeps the position used by the update.
  if (bobIndex >= 0 && bobIndex < static_cast<int>(bob.size()))
    py += bob[static_cast<size_t>(bobIndex)];
  try {
    const auto tp = mobTemplate();
    const MobTemplate& t = need(tp, "missing monster template");
    if (isBoss) {
      // A boss gets a fixed 40 by 40 box on each paint, whatever its pictures measure. Others take
      // their size from the first picture while it is still 0, so a picture arriving late is
      // picked up by a later paint.
      w = h = 40;
    } else {
      const std::shared_ptr<Image> first =
          t.imgs && !t.imgs->empty() ? t.imgs->front() : std::shared_ptr<Image>();
      if (w == 0) w = first ? first->getWidth() : 0;
      if (h == 0) h = first ? first->getHeight() : 0;
    }
    MainObject::paintEffectsBack(g, x, py, 0);
    paintBody(g, t, py);
    MainObject::paintEffectsFront(g, x, py, 0);
  } catch (const std::exception& e) {
    printBoundary("Mob.paint", e);
  }
  paintMarks(g, py);
  paintStatusIcons(g, py);
}

void Mob::paintBody(mGraphics& g, const MobTemplate& t, int py) {
  // This test comes first, so these two templates sink while dying even if they are bosses.
  if ((templateId == 98 || templateId == 99) && status == 1)
    paintSinking(g, t, py);
  else if (isBoss)
    paintFramed(g, t, py);
  else
    paintWholeFrame(g, t, py);
}

void Mob::paintWholeFrame(mGraphics& g, const MobTemplate& t, int py) {
  const auto& img = imageAt(t, frame);
  // The pictures are drawn as stored for dir 1. Template 219 is never mirrored.
  const bool mirrored = dir < 1 && templateId != 219;
  g.drawRegion(img, 0, 0, img->getWidth(), img->getHeight(), mirrored ? kMirror : 0, x, py,
               Graphics::kBottomCentre);
}

// Shows fewer and fewer of the picture's top rows, anchored at the feet, so the body seems to go
// down into the ground. deathFall ends the state at 1201, just after the last rows vanish.
void Mob::paintSinking(mGraphics& g, const MobTemplate& t, int py) {
  const auto& img = imageAt(t, frame);
  const int64_t e = Clock::now() - timeStartDie;
  const int full = img->getHeight();
  // A picture 40 high shows 40 rows before 400, 24 before 800, 13 before 1200 and then none.
  const int shown = e < 400 ? full : e < 800 ? full * 3 / 5 : e < 1200 ? full / 3 : 0;
  if (shown > 0)
    g.drawRegion(img, 0, 0, img->getWidth(), shown, dir < 1 ? kMirror : 0, x, py,
                 Graphics::kBottomCentre);
  // Each dust picture lasts two ticks, and -1 stands for the two ticks without dust.
  static constexpr int kDust[] = {457, 457, 458, 458, 459, 459, -1, -1};
  // Adding 8 keeps the index in 0 to 7 even for a negative tick: -3 gives 5.
  const int dust = kDust[((tick() % 8) + 8) % 8];
  if (dust >= 0) SmallImage::drawSmallImage(g, dust, x, py, 0, Graphics::kBottomCentre);
}

void Mob::paintFramed(mGraphics& g, const MobTemplate& t, int py) {
  if (t.frameBoss.empty()) return;
  // From template 236 on the body has two layers. The sequence advances once, before either layer,
  // so both show the same frame. Each layer has its own catch, so a failure in the top one still
  // lets the bottom one be painted.
  if (templateId >= 236) {
    try {
      advanceMoveSequence(t);
      paintLayer(g, t, true);
    } catch (const std::exception& e) {
      layerFailed(e, kTopFailed, templateId);
    }
    paintBottomLayer(g);
    return;
  }
  const Frame& f = at(t.frameBoss, frame);
  Image& sheet = *imageAt(t, 0);
  // dx, dy and idImg are parallel lists, with dx setting the number of parts.
  for (size_t j = 0; j < f.dx.size(); ++j) {
    const ImageInfo& r = at(t.imginfo, at(f.idImg, static_cast<long long>(j)));
    const Cut c{r.x0, r.y0, r.w, r.h};
    const int dx = f.dx[j], dy = at(f.dy, static_cast<long long>(j));
    // Mirroring negates the offset and anchors the part by its right edge. A part 20 wide at dx 5
    // covers x+5 to x+25, and mirrored x-25 to x-5.
    if (dir >= 1)
      drawPart(g, sheet, c, 0, x + dx, py - 1 + dy, Graphics::kTopLeft);
    else
      drawPart(g, sheet, c, kMirror, x - dx, py - 1 + dy, Graphics::kTopRight);
  }
}

void Mob::advanceMoveSequence(const MobTemplate& t) {
  // Moves on even ticks only, and leaves the frame alone in status 3. On a skipped call the last
  // frame stays.
  if (tick() % 2 != 0 || status == 3) return;
  const Bytes& seq = mob::present(t.frameBossMove, "monster without a move sequence");
  if (++frameIndex > static_cast<int>(seq.size()) - 1) frameIndex = 0;
  frame = at(seq, frameIndex);
}

// Paints the parts whose onTop flag matches the wanted layer, so one frame serves both passes.
// Parts are cut to the sheet here, unlike in paintFramed.
void Mob::paintLayer(mGraphics& g, const MobTemplate& t, bool top) {
  const Frame& f = at(t.frameBoss, frame);
  Image& sheet = *imageAt(t, 0);
  const int sw = sheet.getWidth(), sh = sheet.getHeight();
  for (size_t j = 0; j < f.dx.size(); ++j) {
    if ((f.onTopAt(j) != 0) != top) continue;
    const Cut c = cutToSheet(at(t.imginfo, at(f.idImg, static_cast<long long>(j))), sw, sh);
    const int dx = f.dx[j], dy = at(f.dy, static_cast<long long>(j));
    const bool flip = f.flipAt(j) == 1;
    bool mirrored = false;
    int ox = dx;
    if (dir == 1) {
      mirrored = !flip;
      // The anchor stays top left, so the width must be part of the offset. An unflipped part 20
      // wide at dx 5 moves to -25 and covers x-25 to x-5.
      ox = flip ? c.pw + dx : -(c.pw + dx);
    } else {
      mirrored = flip;
    }
    drawPart(g, sheet, c, mirrored ? kMirror : 0, x + ox, y + dy, Graphics::kTopLeft);
  }
}

// Paints with the frame that advanceMoveSequence left, so it must run after the top pass.
void Mob::paintBottomLayer(mGraphics& g) {
  try {
    const auto tp = mobTemplate();
    paintLayer(g, need(tp, "missing monster template"), false);
  } catch (const std::exception& e) {
    layerFailed(e, kBottomFailed, templateId);
  }
}

// Places parts as paintLayer does for an unflipped part with dir 1, but around the panel's point
// and without reading dir or the flip flags.
void Mob::paintPreviewLayer(mGraphics& g, const MobTemplate& t, int px, int py, bool top) {
  const Frame& f = at(t.frameBoss, frame);
  Image& sheet = *imageAt(t, 0);
  const int sw = sheet.getWidth(), sh = sheet.getHeight();
  for (size_t j = 0; j < f.dx.size(); ++j) {
    if ((f.onTopAt(j) != 0) != top) continue;
    const Cut c = cutToSheet(at(t.imginfo, at(f.idImg, static_cast<long long>(j))), sw, sh);
    const int dy = at(f.dy, static_cast<long long>(j));
    drawPart(g, sheet, c, kMirror, px - (c.pw + f.dx[j]), py + dy, Graphics::kTopLeft);
  }
}

// Advances the sequence as well as painting. paintPreviewBottom does not, so the pair moves on
// once and stays on one frame when the top goes first.
void Mob::paintPreviewTop(mGraphics& g, int px, int py) {
  try {
    const auto tp = mobTemplate();
    const MobTemplate& t = need(tp, "missing monster template");
    advanceMoveSequence(t);
    paintPreviewLayer(g, t, px, py, true);
  } catch (const std::exception& e) {
    layerFailed(e, kTopFailed, templateId);
  }
}

void Mob::paintPreviewBottom(mGraphics& g, int px, int py) {
  try {
    const auto tp = mobTemplate();
    paintPreviewLayer(g, need(tp, "missing monster template"), px, py, false);
  } catch (const std::exception& e) {
    layerFailed(e, kBottomFailed, templateId);
  }
}

void Mob::paintMarks(mGraphics& g, int py) {
  const bool focused = Char::gI().mobFocus.get() == this && status != 1;
  // These two templates carry their marks 20 pixels higher, but the unfocused title and icon below
  // use plain py.
  const int ry = templateId == 140 || templateId == 160 ? py - 20 : py;
  if (focused) {
    if (templateId == 142 || templateId == 143) {
      SmallImage::drawSmallImage(g, 988, x, ry - h, 0, Graphics::kBottomCentre);
    } else {
      int width = 0, height = 0;
      if (isBoss) {
        width = w + w / 2 + 2;
        height = 6;
      } else {
        // Templates from 168 on count half their width. With w 40 and no rank the bar is 42 wide
        // below 168 and 22 from there on; a rank makes it 62 or 32.
        const int b = templateId < 168 ? w : w / 2;
        const bool ranked = levelBoss >= 1 && levelBoss <= 3;
        width = ranked ? b + b / 2 + 2 : b + 2;
        height = ranked ? 6 : 4;
      }
      // Taking the larger value keeps the percentage at 100 or less when hp is above maxHp. Both
      // being 0 gives 0 instead of a division by zero.
      const int64_t most = std::max<int64_t>(maxHp, hp);
      const int64_t percent = most == 0 ? 0 : static_cast<int64_t>(hp) * 100 / most;
      // At 30 of 120 hp and width 42 the percentage is 25 and the fill 10 pixels. The lower limit
      // of 2 keeps a sliver visible near 0.
      const int fill = static_cast<int>(std::clamp<int64_t>(percent * width / 100, 2, INT32_MAX));
      const int left = x - width / 2 - 1, top = ry - h - 12;
      g.setColor(0xFFFFFF);
      g.fillRect(left, top, width, height);
      g.setColor(sys == 2 ? 0x0080FF : sys == 3 ? 0x719563 : 0xFF0000);
      g.fillRect(left, top, fill, height);
      g.setColor(0x000000);
      g.drawRect(left, top, width, height);
    }
  }
  if (levelBoss >= 1 && levelBoss <= 3) {
    const mFont& font = levelBoss <= 2 ? mFont::tahoma_7_yellow() : mFont::tahoma_7_blue1();
    font.drawString(g, textAt(mResources::t().bossKindNames, levelBoss), x,
                    focused ? ry - h - 26 : py - h - 20, mFont::kAlignCentre,
                    mFont::tahoma_7_grey());
  }
  if (isDisable) {
    // The icon moves up to clear whatever is below it: the bar when focused, the title when
    // levelBoss is above 0.
    const int iy = focused ? (levelBoss <= 0 ? ry - h - 15 : ry - h - 28)
                           : (levelBoss <= 0 ? py - h - 5 : py - h - 22);
    SmallImage::drawSmallImage(g, 494, x, iy, 0, Graphics::kBottomCentre);
  }
}

void Mob::paintStatusIcons(mGraphics& g, int py) {
  // Kept in 0 to 10000, so the remainders below are never negative.
  const int tk = ((tick() % 10'001) + 10'001) % 10'001;
  if (isDontMove)
    SmallImage::drawSmallImage(g, tk % 2 == 0 ? 1082 : 1084, x, py - h / 2, 0, Graphics::kCentre);
  if (isIce) SmallImage::drawSmallImage(g, 290, x, py, 0, Graphics::kBottomCentre);
  // Gives 998, 999 and 1000, two ticks each.
  if (isWind) SmallImage::drawSmallImage(g, 998 + tk % 6 / 2, x, py - h - 5, 0, Graphics::kCentre);
  if (isFire) {
    const int w2 = w / 2, h4 = h / 4;
    const int image = 1013 + tk % 4;
    // The flame changes picture each tick and place every four. At tk 9 it is image 1014 in case
    // 2, the lower left.
    switch (tk % 16 / 4) {
      case 0:
        SmallImage::drawSmallImage(g, image, x - w2, py - h + h4, 0, Graphics::kCentre);
        break;
      case 1: SmallImage::drawSmallImage(g, image, x + w2, py - h, 0, Graphics::kCentre); break;
      case 2: SmallImage::drawSmallImage(g, image, x - w2, py, 0, Graphics::kCentre); break;
      default: SmallImage::drawSmallImage(g, image, x + w2, py - h4, 0, Graphics::kCentre);
    }
  }
}

}  // namespace qel
