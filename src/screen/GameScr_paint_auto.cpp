// The auto-play settings panel: the 38 switches of the slot's character as check-box rows, seven
// with their value, under the list scroll, and the hint how to change a value.
#include <string>
#include <string_view>

#include "host/GameCanvas.h"
#include "platform/GameError.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "screen/GameScr_paint_kit.h"
#include "ui/Paint.h"
#include "ui/Scroll.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Char_switches.h"
#include "world/SmallImage.h"

namespace qel {

namespace kit = paintkit;

namespace {

constexpr int kRows = switches::kSwitchLines;
constexpr int kRowHeight = 30;
constexpr int kRowMarker = 942;
// A row from its check box's corner: the label's left end and the value box.
constexpr int kLabelX = 18, kValueBoxX = 115, kValueBoxW = 30, kValueBoxH = 20;

// The font of a row's label: the row's font, or its smaller twin where the label would not end
// a pixel clear of the value box (the spaces after it draw nothing).
const mFont& labelFont(std::string_view label, const mFont& font) {
  const size_t end = label.find_last_not_of(' ');
  const std::string_view ink = end == std::string_view::npos ? "" : label.substr(0, end + 1);
  return font.getWidth(ink) <= kValueBoxX - 1 - kLabelX ? font : font.smaller();
}

// The value text of a row; empty for a row without a value.
std::string valueOf(int row) {
  const CharState& c = Char::st();
  auto level = [](int v) { return "LV: " + std::to_string(v); };
  switch (row) {
    case 0: return std::to_string(c.aHpValue) + "%";
    case 1: return std::to_string(c.aMpValue) + "%";
    case 2: return std::to_string(c.aFoodValue);
    case 8: return level(c.aHpMpValue);
    case 9: return level(c.aDaValue);
    case 10: return level(c.aLuyenDaValue);
    case 11: return level(c.aTBValue);
    default: return "";
  }
}

}  // namespace

void GameScr::paintAutoRow(mGraphics& g, const std::string& label, bool on,
                           const std::string& value, int x, int y) {
  g.setColor(0xFFFFFF);
  g.fillRect(x, y, 12, 12);
  if (on) {
    g.setColor(0x93410A);
    g.drawLine(x + 2, y + 2, x + 9, y + 9);
    g.drawLine(x + 2, y + 9, x + 9, y + 2);
  }
  const mFont& font = on ? mFont::tahoma_7_white() : mFont::tahoma_7_grey();
  const std::string_view text = kit::line(label);
  const mFont& fit = value.empty() ? font : labelFont(text, font);
  fit.drawString(g, text, x + kLabelX, y + (font.fontHeight - fit.fontHeight) / 2,
                 mFont::kAlignLeft);
  if (value.empty()) return;
  const int boxX = x + kValueBoxX, boxY = y - 3;
  g.setColor(0x923200);
  g.fillRect(boxX, boxY, kValueBoxW, kValueBoxH);
  g.setColor(on ? 0xFFFFFF : 0x000000);
  g.drawRect(boxX, boxY, kValueBoxW, kValueBoxH);
  // Centred inside the outline, a pixel clear of it at the sides.
  Paint::paintCaption(g, kit::line(value), boxX + 2, boxY + 1, kValueBoxW - 3, kValueBoxH - 1,
                      font);
}

void GameScr::paintAuto(mGraphics& g) {
  auto& s = st();
  if (!s.isPaintAuto) return;
  kit::note("paintAuto");
  const auto& t = mResources::t();
  const bool touch = GameCanvas::st().isTouch;
  resetTranslate(g);
  kit::framedPanel(g, 55, kit::kBrownBox);
  paintTitle(g, kit::slot(t.featureMenuTexts, 7), false);
  s.xstart = s.popupX + 17;
  s.ystart = s.popupY + 45;
  s.indexRowMax = kRows;
  Scroll& scr = need(s.scrMain, "no list scroll");
  scr.setStyle(kRows, kRowHeight, s.popupX, s.popupY + 39, s.popupW, s.popupH - 63, true, 1);
  scr.setClip(g);
  for (int k = 0; k < kRows; ++k) {
    const bool* on = switches::switchAt(k);
    paintAutoRow(g, switches::caption(k), on && *on, valueOf(k), s.xstart,
                 s.ystart + kRowHeight * k);
  }
  if (s.indexTitle == 1 && s.indexRow >= 0 && !touch)
    SmallImage::drawSmallImage(g, kRowMarker, s.xstart - 8, s.ystart + kRowHeight * s.indexRow + 2,
                               0, Graphics::kTopLeft);
  resetTranslate(g);
  mFont::tahoma_7_green().drawString(g, touch ? t.touchChangeValueHint : t.keysChangeValueHint,
                                     s.popupX + s.popupW / 2, s.popupY + s.popupH - 17,
                                     mFont::kAlignCentre);
}

}  // namespace qel
