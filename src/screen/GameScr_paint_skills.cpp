// The personal panel's skills tab (the class's skill icons in a scrolled strip over the details
// of the chosen one) and potential tab (the points on each stat, with the class's hint).
#include <algorithm>
#include <cstdlib>

#include "render/mFont.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "screen/GameScr_paint_kit.h"
#include "ui/Paint.h"
#include "ui/Scroll.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/NClass.h"
#include "world/Skill.h"
#include "world/SkillOption.h"
#include "world/SkillTemplate.h"
#include "world/SmallImage.h"

namespace qel {

namespace kit = paintkit;

namespace {

// Draws two tabs of the personal panel, chosen by indexMenu: 1 for the skills, 2 for the stat
// points; with isPaintInfoMe off neither is drawn. The skills painter lays out the icon strip,
// finds the levels to show for the selected icon and writes its details as a column of lines. That
// column rests on shared state: detailLine moves textY down and draws relative to xstart, while
// its callers count the rows in indexRowMax. The details scroll takes that count as its length, so
// the lines come first and its style last.
constexpr int kRowMarker = 942;
constexpr int kOptionWidth = 146, kOptionWrap = 145;

using Templates = std::vector<std::shared_ptr<SkillTemplate>>;

const Templates& templatesOf(const Char& me) {
  // The static empty list gives the returned reference something to point at when the character
  // has no class, so callers simply see zero templates.
  static const Templates none;
  return me.nClass ? me.nClass->skillTemplates : none;
}

// The levels the details show: the learnt one (none when not learnt) and the next one (none at
// the highest level). Without a level to show there are no details.
struct Levels {
  // Stays false in a Levels built from empty braces, which is how levelsOf reports that there is
  // nothing to paint.
  bool shown = false;
  std::shared_ptr<Skill> own, next;
};
// An unlearnt skill previews entry 1 of its list, or entry 0 when the list has just one. A learnt
// skill is paired with the entry after its own, unless its point already equals maxPoint.
Levels levelsOf(const SkillTemplate& t, const std::shared_ptr<Skill>& own) {
  const auto& list = t.skills;
  if (!own) {
    const auto next = kit::slot(list, list.size() == 1 ? 0 : 1);
    return {next != nullptr, nullptr, next};
  }
  if (own->point == t.maxPoint) return {true, own, nullptr};
  // This compares pointers, not values, so own has to be the very object held in the list. If it
  // is not found, or no entry follows it, the result is empty and even the learnt level is not
  // shown.
  const auto at = std::find(list.begin(), list.end(), own);
  if (at == list.end() || at + 1 == list.end() || !*(at + 1)) return {};
  return {true, own, *(at + 1)};
}

// A detail line of the skills tab, 12 pixels below the last.
void detailLine(GameScr& scr, mGraphics& g, const mFont& font, std::string_view text) {
  // The step comes before the drawing, so textY must start one row above the first line. Rows are
  // not counted here; whoever calls this must keep indexRowMax in step.
  scr.textY += 12;
  font.drawString(g, kit::line(text), GameScr::st().xstart + 5, scr.textY, mFont::kAlignLeft);
}

}  // namespace

std::string GameScr::coolDownSeconds(int64_t ms) {
  // A negative time is formatted as its positive counterpart behind a minus sign, so -1500 gives
  // "-1.5".
  if (ms < 0) return "-" + coolDownSeconds(-ms);
  const int64_t whole = ms / 1000, rest = ms % 1000;
  if (rest == 0) return std::to_string(whole);
  return std::to_string(whole) + "." + std::to_string(rest % 100 == 0 ? rest / 100 : rest / 10);
}

void GameScr::paintSkillLevel(mGraphics& g, const Skill& skill) {
  auto& s = st();
  const auto& t = mResources::t();
  const mFont& white = mFont::tahoma_7_white();
  const bool above = skill.level > Char::gI().clevel;
  detailLine(*this, g, above ? mFont::tahoma_7_red() : white,
             t.levelRequiredLabel + " " + std::to_string(skill.level));
  const auto tmpl = skill.template_.lock();
  if (tmpl && tmpl->type != SkillTemplate::kPassive) {
    // Counts the four lines below, which a passive skill, or one whose template no longer exists,
    // does not have. With the required level counted at the end, a skill adds five rows or one.
    s.indexRowMax += 4;
    detailLine(*this, g, white, t.skillTargetsLabel + ": " + std::to_string(skill.maxFight));
    detailLine(*this, g, white, t.skillManaLabel + ": " + std::to_string(skill.manaUse));
    detailLine(*this, g, white, t.skillRangeLabel + ": " + std::to_string(skill.dx));
    detailLine(*this, g, white,
               t.skillCooldownLabel + ": " + coolDownSeconds(skill.coolDown) + " " + t.secondUnit);
  }
  s.indexRowMax += 1;
}

void GameScr::paintSkillOptions(mGraphics& g, const Skill& skill) {
  auto& s = st();
  const mFont& white = mFont::tahoma_7_white();
  for (const auto& option : skill.options) {
    if (!option) continue;
    const std::string_view text = kit::wrapped(option->getOptionString());
    // Text up to 145 pixels wide stays on one line; from 146 on it is split, and each resulting
    // line is counted as a row of its own.
    if (white.getWidth(text) < kOptionWidth) {
      detailLine(*this, g, white, text);
      s.indexRowMax += 1;
      continue;
    }
    const auto lines = white.splitByBreakRule(text, kOptionWrap);
    for (int i = 0; i < lines.size(); ++i) {
      detailLine(*this, g, white, elementOrNull(lines, i));
      s.indexRowMax += 1;
    }
  }
}

void GameScr::paintSkill(mGraphics& g) {
  auto& s = st();
  if (!s.isPaintInfoMe || s.indexMenu != 1) return;
  kit::note("paintSkill");
  guard("GameScr.paintSkill", [&] {
    const auto& t = mResources::t();
    const Char& me = Char::gI();
    const int X = s.popupX, Y = s.popupY, W = s.popupW, H = s.popupH, size = s.indexSize;
    resetTranslate(g);
    Paint::paintFrame(X, Y, W, H, g);
    paintTitle(g, textAt(t.MENUME, s.indexMenu), true);
    const mFont& bold = mFont::tahoma_7b_white();
    bold.drawString(g, t.skillPointsTitle, X + 10, Y + 32, mFont::kAlignLeft);
    bold.drawString(g, std::to_string(me.sPoint), X + W - 10, Y + 32, mFont::kAlignRight);
    g.setColor(0x000000);
    g.fillRect(X + 4, Y + 44, W - 7, size + 3);
    g.setColor(kit::kLineColor);
    g.drawRect(X + 5, Y + 45, W - 10, size);
    // The top of the details outline, also handed to the clip further down so that scrolled lines
    // stay under it.
    const int outlineY = Y + size + 48;
    if (s.indexTitle >= 1) {
      g.setColor(0xE84F00);
      g.drawRect(X + 5, outlineY, W - 10, H - size - 64);
    }
    s.xstart = X + 5;
    s.ystart = Y + 45;
    const Templates& templates = templatesOf(me);
    const int n = static_cast<int>(templates.size()), step = size + 2;
    s.scrMain->setStyle(n, step, X + 6, s.ystart, W - 12, step, false, 1);
    s.scrMain->setClip(g);
    // Only the icons in the strip's scrolled view.
    const kit::RowSpan view = kit::rowsInView(n, step, s.scrMain->cmx, W - 12);
    // The icons sit at their unscrolled positions; cmx only decides which of them are visited.
    // With an indexSize of 28 the step is 30, so icon 3 starts 90 pixels after the first.
    for (int64_t i = view.first; i < view.end; ++i) {
      const auto tmpl = kit::slot(templates, i);
      const int x = s.xstart + static_cast<int>(i) * step;
      if (tmpl)
        SmallImage::drawSmallImage(g, tmpl->iconId, x + size / 2, s.ystart + size / 2, 0,
                                   Graphics::kCentre);
      if (s.indexTitle == 1 && i == s.indexSelect) {
        g.setColor(kit::kSelected);
        g.drawRect(x + 2, s.ystart + 2, size - 4, size - 4);
        g.drawImage(s.imgSelect, x - 5, s.ystart - 5, Graphics::kTopLeft);
      }
    }
    // detailLine adds 5 to xstart, so this shift must precede the first detail line: the text then
    // starts at X + 18. It also happens when no details follow.
    s.xstart += 8;
    s.ystart += 6;
    if (s.indexTitle != 1) return;
    const auto tmpl = kit::slot(templates, s.indexSelect);
    if (!tmpl) return;
    const Levels levels = levelsOf(*tmpl, me.getSkill(tmpl));
    if (!levels.shown) return;
    resetTranslate(g);
    // The 4 stands for the name, the type, the highest level and one level heading. A two-line
    // description therefore starts the count at 6.
    s.indexRowMax = static_cast<int>(tmpl->description.size()) + 4;
    const int infoY = s.ystart + size + 2, infoW = W - 6, infoH = H - size - 70;
    // ystart is Y + 51 by now, so textY is Y + 69 and the first line lands at Y + 81. With an
    // indexSize of 28 that is exactly infoY.
    textY = s.ystart + 18;
    // The first line a row below textY, under the orange outline's top.
    kit::listClip(g, *s.scrInfo, X, infoY, infoW, infoH, textY + 12, outlineY);
    const mFont& white = mFont::tahoma_7_white();
    detailLine(*this, g, levels.own ? bold : mFont::tahoma_7b_red(), tmpl->name);
    for (const std::string& line : tmpl->description) detailLine(*this, g, white, line);
    detailLine(*this, g, white, kit::slot(t.skillTypeNames, tmpl->type));
    detailLine(*this, g, white, t.maxSkillLevelLabel + ": " + std::to_string(tmpl->maxPoint));
    // Replaces just the first '#' with the point; a text without one is returned unchanged.
    auto levelText = [](const std::string& text, int point) {
      std::string out = text;
      if (const size_t at = out.find('#'); at != std::string::npos)
        out.replace(at, 1, std::to_string(point));
      return out;
    };
    if (levels.own) {
      const bool highest = !levels.next;
      detailLine(*this, g, mFont::tahoma_7_blue(),
                 highest ? t.skillMaxedText : levelText(t.skillLevelLine, levels.own->point));
      paintSkillLevel(g, *levels.own);
      paintSkillOptions(g, *levels.own);
    }
    if (levels.next) {
      detailLine(*this, g, mFont::tahoma_7_red(),
                 levelText(t.nextSkillLevelLine, levels.next->point));
      paintSkillLevel(g, *levels.next);
      // The heading of the next level is a second one when the learnt level is shown too. For an
      // unlearnt skill it is the one already in the starting count.
      if (levels.own) s.indexRowMax += 1;
      paintSkillOptions(g, *levels.next);
    }
    s.scrInfo->setStyle(s.indexRowMax, 12, X, infoY, infoW, infoH, true, 1);
    if (s.indexRow >= 0)
      SmallImage::drawSmallImage(g, kRowMarker, s.xstart + 2, s.ystart + s.indexRow * 12 + 32, 0,
                                 Graphics::kTopRight);
  });
}

void GameScr::paintTiemNang(mGraphics& g) {
  auto& s = st();
  if (!s.isPaintInfoMe || s.indexMenu != 2) return;
  kit::note("paintTiemNang");
  guard("GameScr.paintTiemNang", [&] {
    const auto& t = mResources::t();
    const Char& me = Char::gI();
    const int X = s.popupX, Y = s.popupY, W = s.popupW, H = s.popupH;
    g.translate(-g.getTranslateX(), -g.getTranslateY());
    Paint::paintFrame(X, Y, W, H, g);
    paintTitle(g, textAt(t.MENUME, s.indexMenu), true);
    const mFont& big = mFont::tahoma_8b();
    big.drawString(g, t.potentialPointsTitle, X + 10, Y + 33, mFont::kAlignLeft);
    big.drawString(g, std::to_string(me.pPoint), X + W - 10, Y + 33, mFont::kAlignRight);
    // Rows are h high with a gap of 4, and o roughly centres the text in them. With H at 220, h is
    // 28, o is 9 and d is 32, so the rows start at Y + 52, Y + 84 and so on.
    const int h = (H - 80) / 5, o = (h - 10) / 2, d = h + 4;
    const mFont& bold = mFont::tahoma_7b_white();
    for (int i = 0; i < static_cast<int>(me.potential.size()); ++i) {
      const int y = Y + i * d + 52;
      if (y >= Y + H) break;
      // indexTitle is one ahead of the row index: 1 marks the first stat, and 0 marks none.
      kit::focusBox(g, X + 5, y, W - 10, h, s.indexTitle >= 1 && i == s.indexTitle - 1,
                    {kit::kBrownBox.fill, 0xE84F00});
      bold.drawString(g, std::to_string(me.potential[static_cast<size_t>(i)]), X + W - 10, y + o,
                      mFont::kAlignRight);
      bold.drawString(g, kit::slot(t.NAMEPOTENTIAL, i), X + 10, y + o, mFont::kAlignLeft);
    }
    if (s.indexTitle < 1 || !me.nClass) return;
    std::string hint;
    // Class 0 gets the same hint whichever stat is selected; the others pick theirs by the
    // selected row. An id outside 0 to 6 draws no hint.
    switch (me.nClass->classId) {
      case 0: hint = kit::slot(t.noClassPointHints, 0); break;
      case 1:
      case 3:
      case 5: hint = kit::slot(t.physicalClassPointHints, s.indexTitle - 1); break;
      case 2:
      case 4:
      case 6: hint = kit::slot(t.chakraClassPointHints, s.indexTitle - 1); break;
      default: return;
    }
    // This is the text position of a fifth row, so the hint sits directly below four stats.
    mFont::tahoma_7_green().drawString(g, hint, X + 10, Y + 4 * d + o + 52, mFont::kAlignLeft);
  });
}

}  // namespace qel
