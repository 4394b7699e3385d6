// The form's picture: background, title, the clipped and scrolled field list, the scroll bar,
// the message box and the commands.
#include <algorithm>
#include <cmath>

#include "autoplay/forms/BaseForm.h"
#include "platform/RMS.h"
#include "platform/Res.h"
#include "render/Graphics.h"
#include "render/mFont.h"
#include "render/mGraphics.h"

namespace qel {

namespace {

int trunc(float v) {
  return static_cast<int>(v);
}

// Rectangles in game pixels on the plain context, which takes device pixels.
void fill(Graphics& g, int x, int y, int w, int h) {
  const int z = mGraphics::zoomLevel();
  g.fillRect(x * z, y * z, w * z, h * z);
}

void outline(Graphics& g, int x, int y, int w, int h) {
  const int z = mGraphics::zoomLevel();
  g.drawRect(x * z, y * z, w * z, h * z);
}

void clip(Graphics& g, int x, int y, int w, int h) {
  const int z = mGraphics::zoomLevel();
  g.setClip(x * z, y * z, w * z, h * z);
}

constexpr int kOuter = 0x26733D, kFill = 0xE5FFF0, kBorder = 0x4DCC7F, kDark = 0x1A994A,
              kLabel = 0x2DA05A, kChoiceFill = 0xF0FFF8, kTextFill = 0xFFFFFF;

}  // namespace

void BaseForm::paint(mGraphics& mg) {
  Graphics& g = need(mg.graphics, "mGraphics without a drawing context");
  const auto& c = GameCanvas::st();
  const int z = mGraphics::zoomLevel();
  // Starts from a known state, since a leftover shift or clip would displace or cut the
  // background.
  Res::resetTranslateAndClip(mg);
  g.setColor(kOuter);
  fill(g, 0, 0, c.w, c.h);
  g.setColor(kFill);
  fill(g, trunc(formX), trunc(formY), trunc(formWidth), trunc(formHeight));
  g.setColor(kBorder);
  outline(g, trunc(formX - 1), trunc(formY - 1), trunc(formWidth + 2), trunc(formHeight + 2));

  g.setColor(kDark);
  const mFont& titleFont =
      RMS::loadRMSByte("typeClient") == 0 ? mFont::tahoma_7b_black() : mFont::tahoma_7();
  const std::string title = getFormTitle();
  // The text is drawn left-aligned, so half its width is subtracted to centre it: around 160, a
  // title 100 wide starts at 110.
  titleFont.drawString(mg, title, c.hw - titleFont.getWidth(title) / 2, trunc(formY + 10),
                       mFont::kAlignLeft);

  // Set before the shift, so the window stays in place while the fields move behind it. It begins
  // 30 below the form's top and ends 40 above its bottom, leaving room for the title and the
  // commands.
  clip(g, trunc(formX), trunc(formY + 30), trunc(formWidth), trunc(formHeight - 70));
  // Truncated once and reused, so that the translation back cancels the first one exactly. It is
  // multiplied by the zoom because this context takes device pixels: -20 at zoom 2 moves by -40.
  const int shift = trunc(scrollY);
  g.translate(0, shift * z);
  // Every field is painted at its unscrolled position; the translation moves it and the clip hides
  // what lies outside the window.
  for (const auto& f : allFields) {
    drawFieldBackground(g, *f);
    drawField(mg, *f);
  }
  // The shift must be undone before the clip is widened, or the full-canvas rectangle and all that
  // is painted later would be displaced by the scroll.
  g.translate(0, -shift * z);
  clip(g, 0, 0, c.w, c.h);

  // From here on nothing scrolls. The message box comes after the fields and the bar so that it
  // covers them.
  if (maxScrollY > 0) drawScrollIndicator(g);
  if (okDialog) okDialog->paint(mg);
  Dialog::paint(mg);
}

void BaseForm::drawFieldBackground(Graphics& g, const FormField& f) const {
  const int x = trunc(f.x), y = trunc(f.y), w = trunc(f.width), h = trunc(f.height);
  g.setColor(f.takesText() ? kTextFill : kChoiceFill);
  fill(g, x, y, w, h);
  g.setColor(kBorder);
  outline(g, x - 1, y - 1, w + 2, h + 2);
  // Focus adds a second, darker frame one pixel outside the normal border, so the field keeps its
  // size and place.
  if (!f.isFocused) return;
  g.setColor(kDark);
  outline(g, x - 2, y - 2, w + 4, h + 4);
}

void BaseForm::drawField(mGraphics& g, const FormField& f) const {
  g.setColor(kLabel);
  // The label sits 13 pixels above the field's own top, so the layout has to leave that gap
  // between fields.
  mFont::tahoma_7().drawString(g, f.label, trunc(f.x) + 2, trunc(f.y - 13), mFont::kAlignLeft);
  const std::string text = f.getDisplayText();
  if (text.empty()) return;
  g.setColor(kDark);
  // Near black on the light boxes: the brown of the 8-point bold font reads too faintly there.
  const mFont& font = mFont::tahoma_8b_black();
  const float width = static_cast<float>(font.getWidth(text));
  // Centred by hand: a field at x 20, 100 wide, with text 40 wide, starts it at 50. Text wider
  // than the field gives a negative offset and sticks out on both sides.
  font.drawString(g, text, trunc((f.width - width) / 2 + f.x), trunc(f.height / 2 + f.y - 5),
                  mFont::kAlignLeft);
}

void BaseForm::drawScrollIndicator(Graphics& g) const {
  const int tx = trunc(formX + formWidth - 12), ty = trunc(30 + formY), th = trunc(formHeight - 70);
  g.setColor(0xDDDDDD);
  fill(g, tx, ty, 8, th);
  g.setColor(0x999999);
  outline(g, tx, ty, 8, th);
  // The thumb is 30% of the track, not a measure of how much of the list is visible, and at least
  // 15 high: a track of 200 gives 60, one of 40 gives 15 rather than 12.
  const float thumbH = std::max(15.0f, static_cast<float>(th) * 0.3f);
  // scrollY is zero or negative, hence the absolute value; the test keeps a list that cannot
  // scroll from dividing by zero.
  const float share = maxScrollY > 0 ? std::fabs(scrollY) / maxScrollY : 0;
  // The thumb travels only the track less its own height, so it ends flush at the bottom. With a
  // track of 200, a thumb of 60 and a share of 0.25 it starts 35 below the top.
  const int thumbTop = trunc(static_cast<float>(ty) + share * (static_cast<float>(th) - thumbH));
  g.setColor(kBorder);
  fill(g, tx + 1, thumbTop, 6, trunc(thumbH));
  if (isDragging) {
    g.setColor(kDark);
    outline(g, tx, ty, 8, th);
  }
  g.setColor(kLabel);
}

}  // namespace qel
