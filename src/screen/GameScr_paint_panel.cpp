// The personal panel's slot tabs: the mount, the tailed beast and Menh Cach, each four item
// slots at the corners set by the panel's opener over the shared backdrop.
#include <algorithm>

#include "host/GameCanvas.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "screen/GameScr_paint_kit.h"
#include "ui/Paint.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/CharPartInfo.h"
#include "world/Item.h"
#include "world/ItemOption.h"
#include "world/ItemOptionTemplate.h"
#include "world/ItemTemplate.h"
#include "world/Mob.h"
#include "world/SmallImage.h"

namespace qel {

namespace kit = paintkit;

namespace {

// Draws three tabs of the personal window from the shared state in GameScr::st(). Each tab method
// returns unless the window is open and indexMenu holds its own number, so one call of each per
// frame paints at most one tab. The frame goes down first, then the four slots, then the large box
// and the texts. Within a slot the order is cell or item, label, outline, because later drawing
// covers earlier drawing. The viewed character may be null, and any slot may be empty or have a
// corner that is not shown.
constexpr int kSlots = 4;       // item slots of each tab; a missing entry is an empty slot
constexpr int kFocusLimit = 4;  // slots 0 to 3 take the white focus outline
// This is a selection value, not an array index. The arrays' own entry 4, which holds the mount or
// the beast itself, is read separately with a literal 4.
constexpr int kAreaSlot = 4;    // indexSelect of the mount area or the beast box
constexpr int kBarMax = 1000, kBarWidth = 85, kBarHeight = 14;

// The frame, the title of the tab with its arrows and the backdrop.
void panelFrame(mGraphics& g) {
  const auto& s = GameScr::st();
  GameScr::resetTranslate(g);
  Paint::paintFrame(s.popupX, s.popupY, s.popupW, s.popupH, g);
  GameScr::paintTitle(g, textAt(mResources::t().MENUME, s.indexMenu), true);
  GameScr::paintPanelBackdrop(g);
}

// The outline of slot i's cell: white while the slots have the focus on it.
void slotOutline(mGraphics& g, int i, kit::Corner at) {
  const auto& s = GameScr::st();
  // Callers pass i from 0 to 3, so with indexSelect at 4 all four outlines stay plain and areaBox
  // takes the highlight instead.
  const bool focus = s.indexTitle == 1 && s.indexSelect == i && s.indexSelect < kFocusLimit;
  g.setColor(focus ? kit::kSelected : kit::kLineColor);
  g.drawRect(at.x, at.y, s.indexSize, s.indexSize);
}

// An empty slot's dark cell.
void emptyCell(mGraphics& g, kit::Corner at) {
  const int size = GameScr::st().indexSize;
  g.setColor(kit::kBackdrop);
  // The fill starts one pixel outside the corner and so covers the outline's place. It has to come
  // before slotOutline, or it would wipe the outline out.
  g.fillRect(at.x - 1, at.y - 1, size + 3, size + 3);
}

// The two words of a slot label entry on two lines, 12 apart, fitted inside the cell's outline
// and a pixel clear of it at the sides.
void slotLabel(mGraphics& g, int entry, kit::Corner at) {
  const int size = GameScr::st().indexSize;
  const auto& names = mResources::t().ITEMNAME;
  const std::string second = textAt(names, entry, 1);
  // An entry without a second word stays on one line, since the line break is added only together
  // with that word.
  const std::string label = textAt(names, entry, 0) + (second.empty() ? "" : "\n" + second);
  Paint::paintCaption(g, label, at.x + 2, at.y + 1, size - 3, size - 1, mFont::tahoma_7_grey(), 12);
}

// The mount area or beast box right of slot 0, white while indexSelect is on it.
void areaBox(mGraphics& g, kit::Corner first) {
  const auto& s = GameScr::st();
  // The box hangs on slot 0's corner: for a cell of 28 at (10, 50) it starts at (45, 45), 7 pixels
  // right of the cell and 5 above its top.
  const int x = first.x + s.indexSize + 7, y = first.y - 5;
  g.setColor(kit::kBackdrop);
  g.fillRect(x, y, 84, 75);
  g.setColor(s.indexSelect == kAreaSlot ? kit::kSelected : kit::kLineColor);
  g.drawRect(x, y, 84, 75);
}

// The name and the sys + 1 stars of a mount or a beast.
void header(mGraphics& g, const std::string& name, const Item* holder) {
  const auto& s = GameScr::st();
  mFont::tahoma_7b_white().drawString(g, kit::line(name), s.popupX + 90, s.ystart + 2,
                                      mFont::kAlignCentre);
  // A null holder leaves the title without stars. The cast comes before the addition, so the
  // largest sys cannot overflow an int.
  if (holder) kit::starRow(g, static_cast<int64_t>(holder->sys) + 1, s.popupX + 90, s.ystart + 20);
}

// The param of the last option of that template id; 0 without one.
int lastOption(const Item& item, int optionId) {
  if (!item.options) return 0;
  const ItemOptions& options = *item.options;
  int value = 0;
  for (int i = 0; i < options.size(); ++i) {
    // Null entries and options without a template are passed over. The loop does not stop at a
    // match, so with params 100 and then 250 under the same id the result is 250.
    const auto o = elementOrNull(options, i);
    if (o && o->optionTemplate && o->optionTemplate->id == optionId) value = o->param;
  }
  return value;
}

// An item without a template gives an empty name, so callers can pass the result on without
// testing the template.
std::string templateName(const Item& item) {
  return item.template_ ? item.template_->name : std::string();
}

// A stat bar of the mount tab: value x 85 / 1000 pixels, unclamped but kept inside the window.
void statBar(mGraphics& g, int x, int y, int64_t value, int color) {
  const auto& s = GameScr::st();
  g.setColor(kit::kBackdrop);
  g.fillRect(x, y, kBarWidth, kBarHeight);
  // Multiplying in 64 bits before dividing keeps the precision: 500 gives 42 pixels. 2000 gives
  // 170, twice the bar, and is cut only at the window's right edge. The cap also makes the later
  // cast to int fit.
  const int64_t w = std::min<int64_t>(value * kBarWidth / kBarMax, s.popupX + s.popupW - x);
  // Zero or negative values get no fill, though the text below still prints the real number.
  if (w > 0) {
    g.setColor(color);
    g.fillRect(x, y, static_cast<int>(w), kBarHeight);
  }
  // The outline follows the fill so that it stays visible. It keeps the width of 85 even when the
  // fill runs past it.
  g.setColor(0x4E4C4A);
  g.drawRect(x, y, kBarWidth, kBarHeight);
  mFont::tahoma_7_white().drawString(g, std::to_string(value) + "/" + std::to_string(kBarMax),
                                     x + 43, y + 2, mFont::kAlignCentre);
}

// The mount's picture by its kind; a new mount's by its frame row, none without a row.
void mountPicture(mGraphics& g, const Char& c, const Item& mount, kit::Corner first) {
  // The tick runs from 0 to 19: one picture shows for the 16 ticks from 0 to 15, the other for the
  // 4 ticks from 16 to 19.
  const int tick = GameCanvas::st().gameTick % 20;
  // An item without a template gets -1, which matches none of the ids tested below.
  const int id = mount.template_ ? mount.template_->id : -1;
  const int x = first.x + GameScr::st().indexSize, y = first.y + 30;
  const bool high = mount.sys >= 2;
  // The kinds are tested in this order and the first match wins. A new mount without a usable row
  // returns here and does not fall back to the pictures of the other kinds.
  if (c.isHaveNewMount()) {
    const auto rows = CharPartInfo::st().mountFrameTable.get(std::to_string(id));
    // Both column 0 and column 1 of the first row are read below, so a shorter row has to be
    // refused here.
    if (!rows || rows->empty() || (*rows)[0].size() < 2) return;
    SmallImage::drawSmallImage(g, (*rows)[0][tick >= 16 ? 0 : 1], x + 42, y, 0, Graphics::kCentre);
  } else if (c.isHaveMoto()) {
    // For id 485, sys 1 gives picture 1800 and sys 2 gives 2063. Any other id but 524 stays at -1
    // and draws nothing.
    const int picture = id == 485 ? (high ? 2063 : 1800) : id == 524 ? (high ? 2071 : 2067) : -1;
    if (picture >= 0) SmallImage::drawSmallImage(g, picture, x + 52, y, 0, Graphics::kCentre);
  } else if (c.isHaveWolf()) {
    int picture = -1;
    // Only id 443 has a second pair of pictures for sys 2 and above; id 523 animates the same way
    // at every sys.
    if (id == 443)
      picture = high ? (tick >= 16 ? 2080 : 2081) : (tick >= 16 ? 1801 : 1802);
    else if (id == 523)
      picture = tick >= 16 ? 2062 : 2061;
    if (picture >= 0) SmallImage::drawSmallImage(g, picture, x + 52, y, 0, Graphics::kCentre);
  }
}

}  // namespace

void GameScr::paintPanelBackdrop(mGraphics& g) {
  const auto& s = st();
  resetTranslate(g);
  // The height follows the window while the width is fixed. With popupH at 200 the brown area is
  // 161 high and runs from 34 to 195 below popupY.
  const int innerX = s.popupX + 4, innerY = s.popupY + 34, innerW = 166, innerH = s.popupH - 39;
  g.setColor(0x000000);
  Paint::fillAround(g, s.popupX + 2, s.popupY + 31, 171, s.popupH - 34, innerX, innerY, innerW,
                    innerH);
  g.setColor(0xCF9F38);
  g.drawRect(s.popupX + 3, s.popupY + 32, 168, s.popupH - 37);
  g.setColor(0x642200);
  g.fillRect(innerX, innerY, innerW, innerH);
}

void GameScr::paintMenhCach(mGraphics& g) {
  auto& s = st();
  if (!s.isPaintInfoMe || s.indexMenu != 7) return;
  kit::note("paintMenhCach");
  guard("GameScr.paintMenhCach", [&] {
    panelFrame(g);
    // The local shared_ptr keeps the character alive until the drawing ends, even if the shared
    // state is pointed at another one meanwhile.
    const std::shared_ptr<Char> c = s.currentCharViewInfo;
    if (!c) return;
    for (int i = 0; i < kSlots; ++i) {
      const kit::Corner at = kit::slotCorner(i);
      // A corner that is not shown drops the whole slot: item, number and outline.
      if (!at.shown) continue;
      if (const auto item = kit::slot(c->arrItemMenhCach, i)) {
        paintItem(g, *item, at.x, at.y, 0, 0);
      } else {
        emptyCell(g, at);
        const int half = s.indexSize / 2;
        mFont::tahoma_7b_white().drawString(g, std::to_string(i + 1), at.x + half, at.y + half - 5,
                                            mFont::kAlignCentre);
      }
      slotOutline(g, i, at);
    }
    const bool zoomed = mGraphics::zoomLevel() >= 2;
    const mFont& label = zoomed ? mFont::tahoma_7b_orange() : mFont::tahoma_7b_white();
    const mFont& text = zoomed ? mFont::tahoma_7b_blue() : mFont::tahoma_7_green();
    label.drawString(g, "Kỹ năng: ", s.xstart + 5, s.ystart + 98, mFont::kAlignLeft);
    // The heading is already drawn here, so a character without text still shows it.
    if (c->textMenhCach.empty()) return;
    // The lines run on below the backdrop, down to the screen's bottom.
    const auto lines = text.wrapText(kit::wrapped(c->textMenhCach), 140);
    for (size_t k = 0; k < lines.size(); ++k) {
      // With ystart 60 and gH 240 the lines fall at 173, 188 and so on to 233. The sixth would be
      // at 248 and ends the loop.
      const int64_t y = s.ystart + 113 + 15 * static_cast<int64_t>(k);
      if (y >= s.gH) break;
      text.drawString(g, kit::line(lines[k]), s.xstart + 5, static_cast<int>(y), mFont::kAlignLeft);
    }
  });
}

void GameScr::paintThuCuoi(mGraphics& g) {
  auto& s = st();
  if (!s.isPaintInfoMe || s.indexMenu != 5) return;
  kit::note("paintThuCuoi");
  guard("GameScr.paintThuCuoi", [&] {
    const auto& t = mResources::t();
    panelFrame(g);
    const std::shared_ptr<Char> c = s.currentCharViewInfo;
    // Entry 4 holds the mount itself, while entries 0 to 3 are the pieces drawn in the slots.
    // Without a character m is null too, and the code below relies on that.
    const std::shared_ptr<Item> m = c ? kit::slot(c->arrItemMounts, 4) : nullptr;
    // The header comes before the character test so that the tab has a title even with nobody to
    // show: MON_NAME stands in when there is no mount.
    header(g, m ? templateName(*m) : t.MON_NAME, m.get());
    if (!c) return;
    const bool moto = c->isHaveMoto();
    // These are rows of ITEMNAME in slot order, so slot 0 takes row 19, or row 22 for a moto.
    // Reordering them moves labels to other slots.
    static constexpr int kLabels[] = {19, 16, 17, 18}, kMotoLabels[] = {22, 20, 21, 23};
    const mFont& white = mFont::tahoma_7b_white();
    for (int i = 0; i < kSlots; ++i) {
      const kit::Corner at = kit::slotCorner(i);
      if (!at.shown) continue;
      if (const auto item = kit::slot(c->arrItemMounts, i)) {
        paintItem(g, *item, at.x, at.y, 0, 0);
        std::string level = "+" + std::to_string(item->upgrade);
        // A negative value leaves the suffix out, but 0 is shown. Upgrade 5 with a value of 3
        // reads "+5,TL3".
        if (const int refine = item->getTinhLuyen(); refine >= 0)
          level += ",TL" + std::to_string(refine);
        // Even slots carry the text above the cell and odd slots below it.
        white.drawString(g, level, at.x + 15, i % 2 == 0 ? at.y - 11 : at.y + 28,
                         mFont::kAlignCentre);
      } else {
        emptyCell(g, at);
        slotLabel(g, (moto ? kMotoLabels : kLabels)[i], at);
      }
      slotOutline(g, i, at);
    }
    const kit::Corner first = kit::slotCorner(0);
    // The box is placed from slot 0's corner, so it disappears with that slot. Its backdrop must
    // be filled before the horse and the mount picture are drawn over it.
    if (first.shown) {
      areaBox(g, first);
      if (c->ID_HORSE >= 0) c->paintHorseUI(g, first.x + s.indexSize + 42, first.y + 50);
      if (m) mountPicture(g, *c, *m, first);
    }
    // The shown level is one above the stored upgrade, so a mount at upgrade 0 reads 1 and a 0
    // means there is no mount.
    const int64_t level = m ? static_cast<int64_t>(m->upgrade) + 1 : 0;
    // Options 65 and 66 feed the two bars. A mount without them, or no mount, gives 0 and an
    // unfilled bar.
    const int64_t exp = m ? lastOption(*m, 65) : 0, vitality = m ? lastOption(*m, 66) : 0;
    const int x = s.xstart + 5, v = s.xstart + 75, y = s.ystart;
    white.drawString(g, t.Level + ": ", x, y + 112, mFont::kAlignLeft);
    white.drawString(g, std::to_string(level), v, y + 112, mFont::kAlignLeft);
    white.drawString(g, (moto ? t.MACHINE : t.EXP) + ": ", x, y + 127, mFont::kAlignLeft);
    statBar(g, v, y + 127, exp, 0x05AD0D);
    white.drawString(g, (moto ? t.POWER : t.VITALITY) + ": ", x, y + 144, mFont::kAlignLeft);
    statBar(g, v, y + 144, vitality, 0xFF0000);
  });
}

void GameScr::paintBiJuu(mGraphics& g) {
  auto& s = st();
  if (!s.isPaintInfoMe || s.indexMenu != 6) return;
  kit::note("paintBiJuu");
  guard("GameScr.paintBiJuu", [&] {
    const auto& t = mResources::t();
    panelFrame(g);
    const std::shared_ptr<Char> c = s.currentCharViewInfo;
    if (!c) return;
    const std::shared_ptr<Item> b = kit::slot(c->arrItemViThu, 4);
    if (b) header(g, templateName(*b), b.get());
    for (int i = 0; i < kSlots; ++i) {
      const kit::Corner at = kit::slotCorner(i);
      if (!at.shown) continue;
      if (const auto item = kit::slot(c->arrItemViThu, i)) {
        paintItem(g, *item, at.x, at.y, 0, 0);
      } else {
        emptyCell(g, at);
        // The labels are four consecutive rows of ITEMNAME, from 24 for slot 0 to 27 for slot 3.
        slotLabel(g, 24 + i, at);
      }
      slotOutline(g, i, at);
    }
    const kit::Corner first = kit::slotCorner(0);
    if (first.shown) {
      areaBox(g, first);
      if (const std::shared_ptr<Mob> beast = c->mobVithu) {
        const int px = first.x + s.indexSize + 42, py = first.y + 50;
        // Both parts are painted at the same point, so the order decides that the top part covers
        // the bottom one.
        beast->paintPreviewBottom(g, px, py);
        beast->paintPreviewTop(g, px, py);
      }
    }
    const mFont& white = mFont::tahoma_7b_white();
    const int x = s.xstart + 5, v = s.xstart + 75, y = s.ystart;
    auto line = [&](const std::string& label, int64_t value, int dy) {
      white.drawString(g, label + ": ", x, y + dy, mFont::kAlignLeft);
      white.drawString(g, std::to_string(value), v, y + dy, mFont::kAlignLeft);
    };
    // The beast's level is the upgrade as stored, without the extra one that the mount tab adds.
    // All three lines show 0 when entry 4 is empty.
    line(t.Level, b ? b->upgrade : 0, 112);
    line(textAt(t.NAMEPOTENTIAL, 2), b ? lastOption(*b, 150) : 0, 127);
    line(t.EXP, b ? lastOption(*b, 151) : 0, 144);
  });
}

}  // namespace qel
