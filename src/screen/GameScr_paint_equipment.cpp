// The personal panel's equipment tab: the worn items of the viewed character on two pages of
// sixteen slots around a still preview of the character in its outfit, and the page command.
#include <algorithm>
#include <memory>

#include "host/GameCanvas.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "screen/GameScr_paint_kit.h"
#include "ui/Command.h"
#include "ui/Paint.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/EffectCharPaint.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/Part.h"
#include "world/SmallImage.h"

namespace qel {

namespace kit = paintkit;

namespace {

constexpr int kPageSlots = 16, kSecondPage = 16;
constexpr int kMaskSlot = 11;
constexpr int kItemEffect = 56;
constexpr int kPreviewLine = 0xCF9F38;
constexpr int kHeadImages = 8;
// Rows of the frame table: head, legs, body, weapon.
constexpr int kHeadRow = 0, kLegRow = 1, kBodyRow = 2, kWeaponRow = 3;

// Where page position i (0 to 15) draws: the two columns hold the even and odd positions up to
// 9, the bottom row 10 to 15.
struct Place {
  int cellX, cellY;    // the black background cell
  int itemX, itemY;    // the item cell
  int labelX, labelY;  // the level label; refineX with the refine level (columns only)
  int refineX;
  int focusX, focusY;    // the white focus outline
  int selectX, selectY;  // the corner picture of the focus
  int textX;             // the centre of the slot's name
  bool column;
};

Place placeOf(int i) {
  const auto& s = GameScr::st();
  const int X = s.popupX, Y = s.popupY, W = s.popupW, size = s.indexSize, a = size - 2;
  if (i <= 9) {
    const int d = i / 2 * a;
    if (i % 2 == 0)
      return {X + 5, Y + 36 + d, X + 3, Y + 34 + d, X + 29, Y + 44 + d, X + 19,
              X + 4, Y + 35 + d, X - 2, Y + 29 + d, X + 18, true};
    const int r = X + W - size;
    return {r - 2,  Y + 36 + d, r - 4,      Y + 34 + d, r - 18,     Y + 45 + d,
            r - 38, r - 3,      Y + 35 + d, r - 9,      Y + 29 + d, X + W - 4 - a / 2,
            true};
  }
  const int k = (i - 10) * size, y = Y + 5 * a;
  return {X + 5 + k, y + 36, X + 3 + k, y + 34, X + 8 + k,         y + 60, X + 8 + k,
          X + 4 + k, y + 35, X - 2 + k, y + 29, X + 5 + k + a / 2, false};
}

// The item effect of a shown item steps on every fourth tick, back to its first frame after its
// last; without an effect table entry it keeps still.
void stepEffect(Item& item) {
  if (!item.eff) item.eff = GameScr::efsAt(kItemEffect);
  if (!item.eff || GameCanvas::st().gameTick % 4 != 0) return;
  if (++item.indexEff >= static_cast<int>(item.eff->arrEfInfo.size())) item.indexEff = 0;
}

// The level label: "+12", or "+12,TL3" with a refine level in the columns.
void levelLabel(mGraphics& g, const Item& item, const Place& at) {
  const std::string up = "+" + std::to_string(item.upgrade);
  const int refine = at.column ? item.getTinhLuyen() : -1;
  const mFont& white = mFont::tahoma_7b_white();
  if (refine != -1)
    white.drawString(g, up + ",TL" + std::to_string(refine), at.refineX, at.labelY,
                     mFont::kAlignLeft);
  else
    white.drawString(g, up, at.labelX, at.labelY, mFont::kAlignLeft);
}

// --- The preview ---

using PartPtr = std::shared_ptr<Part>;

// A head set that can be drawn: its eight images present, each picture loaded.
bool wholeHead(const PartPtr& head) {
  if (!head || head->pi.size() < kHeadImages) return false;
  return std::all_of(head->pi.begin(), head->pi.end(), [](const auto& image) {
    return image && SmallImage::isExitsImage(image->id);
  });
}

// The preview's frame table entry and the part image it picks; none outside the set.
struct Picked {
  const std::array<int, 3>* entry = nullptr;
  std::shared_ptr<PartImage> image;
};
Picked pick(const PartPtr& part, int f, int row) {
  const auto& e = Char::CharInfo[static_cast<size_t>(f)][static_cast<size_t>(row)];
  if (!part) return {};
  auto image = kit::slot(part->pi, e[0]);
  return image ? Picked{&e, image} : Picked{};
}

// Row `row` of a part drawn at the preview's origin; nothing without the part or its image.
void drawRow(mGraphics& g, const PartPtr& part, int f, int row, int X, int Y) {
  const Picked p = pick(part, f, row);
  if (!p.image) return;
  const auto& e = *p.entry;
  SmallImage::drawSmallImage(g, p.image->id, X + e[1] + p.image->dx, Y - e[2] + p.image->dy, 0,
                             Graphics::kTopLeft);
}

// The viewed character standing in its outfit: the old-style parts by the frame table at the
// screen's centre, the costumes through the character's preview painters.
void paintPreview(mGraphics& g, Char& c, bool large) {
  const auto& s = GameScr::st();
  const int f = kit::wrap(c.cp1, 15) >= 5 ? 1 : 0;
  const int X = s.gW2, Y = s.gH2 + (large ? -25 : 16);
  const int px = s.gW2, py = s.gH2 - 24;
  const auto& parts = s.parts;
  const PartPtr leg = kit::slot(parts, c.leg), body = kit::slot(parts, c.body),
                weapon = kit::slot(parts, c.wp);
  PartPtr head;
  if (const auto mask = kit::slot(c.arrItemBody, kMaskSlot))
    head = mask->template_ ? kit::slot(parts, mask->template_->part) : nullptr;
  else
    head = kit::slot(parts, c.head);
  // The own gender's default head, as the game draws it, for whichever character is shown.
  if (!wholeHead(head)) head = Char::getDefaultHead(Char::gI().cgender);

  if (c.ID_WEA_PONE >= 0) c.paintWeaponUIBot(g, px, py, f);
  if (c.ID_PP >= 0) c.paintPPUIBot(g, px, py, f);
  if (const auto coat = c.getClassCoat(); coat && c.ID_PP < 0) {
    const int k = Char::gI().tickCoat;
    const Picked h = pick(head, f, kHeadRow);
    if (h.image && k >= 0 && k < static_cast<int>(coat->size())) {
      const int o = k == 0 ? -2 : k == 2 ? -12 : -9;
      SmallImage::drawSmallImage(g, (*coat)[static_cast<size_t>(k)],
                                 X + (*h.entry)[1] + h.image->dx + o,
                                 Y - (*h.entry)[2] + h.image->dy + 16, 0, Graphics::kTopLeft);
    }
  }
  // The clan effect sits by the body's and the legs' pictures.
  const Picked b = pick(body, f, kBodyRow), l = pick(leg, f, kLegRow);
  const bool clan = b.image && l.image;
  const int clanX = clan ? X + (*b.entry)[1] + b.image->dx : 0;
  const int clanY = clan ? Y - (*l.entry)[2] + l.image->dy + 5 : 0;
  if (clan) c.paintClanEffect(g, clanX + 18, clanY);
  if (c.ID_WEA_PONE < 0) drawRow(g, weapon, f, kWeaponRow, X, Y);
  if (c.ID_LEG >= 0)
    c.paintLegUI(g, px, py, f);
  else
    drawRow(g, leg, f, kLegRow, X, Y);
  if (c.ID_Body >= 0)
    c.paintBodyUI(g, px, py, f);
  else
    drawRow(g, body, f, kBodyRow, X, Y);
  if (c.ID_HAIR >= 0)
    c.paintHeadUI(g, px, py, f);
  else
    drawRow(g, head, f, kHeadRow, X, Y);
  if (c.ID_MAT_NA >= 0) c.paintMatNaUI(g, px, py, f);
  if (clan) {
    c.paintClanEffect(g, clanX + 5, clanY);
    c.paintClanEffect2(g, clanX + 22, clanY);
  }
  if (c.ID_PP >= 0) c.paintPPUITop(g, px, py, f);
  if (c.ID_WEA_PONE >= 0) c.paintWeaponUITop(g, px, py, f);
}

}  // namespace

void GameScr::paintTrangbi(mGraphics& g) {
  auto& s = st();
  if (!s.isPaintInfoMe || s.indexMenu != 4) return;
  kit::note("paintTrangbi");
  guard("GameScr.paintTrangbi", [&] {
    const auto& canvas = GameCanvas::st();
    g.translate(-g.getTranslateX(), -g.getTranslateY());
    Paint::paintFrame(s.popupX, s.popupY, s.popupW, s.popupH, g);
    paintTitle(g, textAt(mResources::t().MENUME, s.indexMenu), true);
    const std::shared_ptr<Char> c = s.currentCharViewInfo;
    if (!c) return;
    if (c->arrItemBody.empty()) {
      GameCanvas::paintShukiren(s.popupX + 90, s.popupY + 75, g);
      mFont::tahoma_7b_white().drawString(g, mResources::t().PLEASEWAIT, s.popupX + s.popupW / 2,
                                          s.popupY + 90, mFont::kAlignCentre);
      return;
    }
    const bool large = canvas.isTouchControlLargeScreen;
    g.setColor(kPreviewLine);
    g.drawRect(s.popupX + 33, s.popupY + (large ? 87 : 34), s.popupW - 67, large ? 76 : 128);

    const int c3 = s.indexSize - 3;
    const mFont& grey = mFont::tahoma_7_grey();
    for (int i = 0; i < kPageSlots; ++i) {
      const Place at = placeOf(i);
      g.setColor(0x000000);
      g.fillRect(at.cellX, at.cellY, c3, c3);
      if (s.indextabTrangbi != 0) continue;
      const auto words = kit::slot(mResources::t().ITEMNAME, i);
      if (words.size() >= 2) {
        grey.drawString(g, words[0], at.textX, at.cellY + 2, mFont::kAlignCentre);
        grey.drawString(g, words[1], at.textX, at.cellY + 11, mFont::kAlignCentre);
      } else if (!words.empty()) {
        grey.drawString(g, words[0], at.textX, at.cellY + 7, mFont::kAlignCentre);
      }
    }

    const int base = s.indextabTrangbi;
    if (base == 0 || base == kSecondPage) {
      for (int j = 0; j < kPageSlots; ++j) {
        const std::shared_ptr<Item> item = kit::slot(c->arrItemBody, base + j);
        if (!item) continue;
        stepEffect(*item);
        const int64_t p = static_cast<int64_t>(item->indexUI) - base;
        if (p < 0 || p >= kPageSlots) continue;
        const Place at = placeOf(static_cast<int>(p));
        paintItem(g, *item, at.itemX, at.itemY, 0, 1);
        if (!s.isPaintItemInfo) levelLabel(g, *item, at);
      }
    }

    if (s.indexTitle == 1 && s.indexSelect >= 0 && s.indexSelect < kPageSlots) {
      const Place at = placeOf(s.indexSelect);
      g.setColor(kit::kSelected);
      g.drawRect(at.focusX, at.focusY, s.indexSize - 2, s.indexSize - 2);
      g.drawImage(s.imgSelect, at.selectX, at.selectY, Graphics::kTopLeft);
    }

    paintPreview(g, *c, large);
    if (canvas.isTouch && cmdTrangbi2) cmdTrangbi2->paint(g);
  });
}

// The page command (2003): the first page shows the second page's caption and gets "Chọn" back
// outside touch mode; the second shows the first page's caption.
void GameScr::equipmentPage() {
  auto& s = st();
  const TextTable& t = mResources::t();
  if (s.indextabTrangbi != 0) {
    s.indextabTrangbi = 0;
    if (cmdTrangbi2) cmdTrangbi2->caption = t.equipSetTwoCaption;
    if (!GameCanvas::st().isTouch) left = std::make_shared<Command>(t.SELECT, 11082);
  } else {
    s.indextabTrangbi = kSecondPage;
    if (cmdTrangbi2) cmdTrangbi2->caption = t.equipSetOneCaption;
  }
}

}  // namespace qel
