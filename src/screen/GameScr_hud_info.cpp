// The character information of the heads-up display down the left edge (effects, reminders,
// message notices, quest or side lines, the focus line, event counters) and the auto-play
// status column, which steps aside for the own character's speech bubble. Every line stands
// on a translucent backing (screen/HudText.h).
#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "autoplay/Auto.h"
#include "autoplay/Code.h"
#include "autoplay/CodePhu.h"
#include "autoplay/forms/FormHD.h"
#include "autoplay/tasks/AutoLuyenNgoc.h"
#include "host/GameCanvas.h"
#include "host/MotherCanvas.h"
#include "host/QEL.h"
#include "platform/Clock.h"
#include "platform/TarnuUtil.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "screen/HudText.h"
#include "ui/ChatManager.h"
#include "ui/ChatPopup.h"
#include "ui/Info.h"
#include "ui/Menu.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Effect.h"
#include "world/EffectTemplate.h"
#include "world/Mob.h"
#include "world/MobTemplate.h"
#include "world/Npc.h"
#include "world/NpcTemplate.h"
#include "world/Places.h"
#include "world/SmallImage.h"
#include "world/Task.h"
#include "world/TaskDanhVong.h"
#include "world/TileMap.h"

namespace qel {

namespace {

// Lays out two text columns on the heads-up display and holds the text and backing helpers they
// share. paintCharInfo runs down the left edge with a y that grows as lines are drawn, and also
// records where the message notices can be tapped. paintAutoStatus gathers its lines first,
// measures them as one box, moves that box off the speech bubble and then draws. Both work in
// screen coordinates, so they cancel the current translation before drawing. rankTitle and the
// Backings class also serve the status column on the right.
constexpr int kStatusX = 10;  // the status column's left edge
constexpr int kStatusStep = hud::kLinePitch;
using hud::kBackingPad;

// "%d" and "%s" of the pattern filled in order by the numbers.
std::string formatWith(const std::string& pattern, int a, int b) {
  std::string out;
  int used = 0;
  // The first placeholder takes a and the second b; a third stays as written. "%d/%d" with 3 and
  // 10 gives "3/10". Inserted numbers are not scanned again.
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size() &&
        (pattern[i + 1] == 'd' || pattern[i + 1] == 's') && used < 2) {
      out += std::to_string(used++ == 0 ? a : b);
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

// The text of the own quest's current step, or none when the quest has no such step.
std::optional<std::string> questLine(const Task& t) {
  const int i = t.index;
  if (i < 0 || i >= static_cast<int>(t.subNames.size())) return std::nullopt;
  // A step without a name of its own borrows the nearest earlier one, while its count still comes
  // from step i. With names {"A", none} and index 1, a count of 2 and a need of 5 give "A 2/5".
  int k = i;
  while (k >= 0 && !t.subNames[static_cast<size_t>(k)]) --k;
  if (k < 0) return std::nullopt;
  std::string text = *t.subNames[static_cast<size_t>(k)];
  if (i >= static_cast<int>(t.counts.size())) return std::nullopt;
  const int need = t.counts[static_cast<size_t>(i)];
  // A need of -1 marks a step without a counter.
  if (need != -1) text += " " + std::to_string(t.count) + "/" + std::to_string(need);
  return text;
}

int elementColor(int sys) {
  // Red is also the answer for sys values not listed here.
  return sys == 2 ? 0x0080FF : sys == 3 ? 0x719563 : 0xFF0000;
}

void focusSquare(mGraphics& g, int x, int y, int color) {
  g.setColor(color);
  g.fillRect(x, y, 5, 5);
  g.setColor(0x000000);
  g.drawRect(x, y, 5, 5);
}

// A box on the screen: x, y, width, height.
struct Box {
  int x, y, w, h;
  bool overlaps(const Box& o) const {
    // The comparisons are strict, so boxes that merely share an edge do not overlap.
    return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
  }
};

// The own character's speech bubble on the screen, while one is shown.
std::optional<Box> ownBubble() {
  const std::shared_ptr<ChatPopup> b = Char::gI().chatPopup;
  if (!b || !b->shown()) return std::nullopt;
  const auto& s = GameScr::st();
  const std::array<int, 4> a = b->area();
  // The popup's area moves with the map; taking off cmx and cmy gives its place on the screen.
  return Box{a[0] - s.cmx, a[1] - s.cmy, a[2], a[3]};
}

// Where the column of `box` goes so that the bubble stays readable over it: its own place when
// they do not meet, else the first of right of, left of, above and below the bubble that keeps
// it on the screen (x, and y from `top` down); its own place when none does.
Box clearOf(const Box& box, const std::optional<Box>& bubble, int top) {
  if (!bubble || !box.overlaps(*bubble)) return box;
  constexpr int kGap = 3;
  const auto& c = GameCanvas::st();
  const Box& b = *bubble;
  const Box places[] = {{b.x + b.w + kGap, box.y, box.w, box.h},
                        {b.x - kGap - box.w, box.y, box.w, box.h},
                        {box.x, b.y - kGap - box.h, box.w, box.h},
                        {box.x, b.y + b.h + kGap, box.w, box.h}};
  // For a 100 by 50 box on a 200 by 240 canvas with top 38, and a 60 by 30 bubble at 50, 80: right
  // ends at 213, left starts at -53 and above starts at 27, so all three fail. Below starts at
  // 113, ends at 163 and is taken.
  for (const Box& p : places)
    if (p.x >= 0 && p.x + p.w <= c.w && p.y >= top && p.y + p.h <= c.h) return p;
  return box;
}

// The auto-play status column (yellow on translucent dark backings, a third down the window),
// clear of the own bubble and below `top`.
void paintAutoStatusColumn(mGraphics& g, const mFont& yellow, int64_t nowMs, int top) {
  const auto& s = GameScr::st();
  const Char& me = Char::gI();
  // Lines at their offsets below B, a third down the window.
  const int B = QEL::HEIGHT() / std::max(MotherCanvas::gI().zoomLevel, 1) / 3;
  const auto& phu = CodePhu::st();
  const auto& hd = FormHD::st();
  const auto& code = Code::st();
  const std::string on = "Bật", off = "Tắt";
  std::vector<std::pair<int, std::string>> lines;
  lines.emplace_back(22, "HS bằng lượng: " + (phu.isAHSLuong ? on : off));
  const std::string cave =
      hd.isAAutoHangDong ? std::to_string(hd.gioHD) + "h" + std::to_string(hd.phutHD) + "p" : off;
  const std::string token =
      hd.isAAutoLenhBai ? std::to_string(hd.gioLB) + "h" + std::to_string(hd.phutLB) + "p" : off;
  lines.emplace_back(34, "Hang động: " + cave + "/" + token);
  lines.emplace_back(46, "Lọc đồ: " + (phu.isLocDo ? on : off));
  // r is the offset of the last fixed line. The two rate lines follow at r + 12 and r + 24, so
  // they move down by 12 when the refiner's line is present.
  int r = 46;
  if (code.isALuyenNgoc && code.aLuyenNgoc) {
    r = 58;
    lines.emplace_back(58, code.aLuyenNgoc->toString());
  }
  // The local shared_ptr keeps the task alive until its lines are made, even if auto_ is replaced
  // meanwhile.
  if (const std::shared_ptr<Auto> a = code.auto_) {
    // The task's status line heads the column.
    if (std::string status = a->toString(); !status.empty())
      lines.emplace_back(10, std::move(status));
    // Whole seconds since the task started; in the first second S is 0 and the rates are left out,
    // as they divide by it.
    const int64_t S = (nowMs - a->autoStartTime) / 1000;
    if (S != 0) {
      const int32_t gained = static_cast<int32_t>(me.yen - a->yen);
      // The division comes first, so the rate is whole yen per second times 3600: 5000 gained in
      // 600 seconds gives 8, shown as 28800.
      lines.emplace_back(
          r + 12, "Yên/h: " + std::to_string(static_cast<int64_t>(gained) / S * 3600) + "/h");
      const auto& exps = s.exps;
      const int lv = me.clevel;
      // The level must have an entry in exps, and a non-zero one, because it is the divisor below.
      if (lv >= 0 && lv < static_cast<int>(exps.size()) && exps[static_cast<size_t>(lv)] != 0) {
        const int64_t perHour = (me.cEXP - a->cExp) * 3600 / S;
        // p counts hundredths of a percent of the level's exp: 50000 an hour against 1000000 gives
        // 500, which the next line turns into "5.0%/h".
        const int64_t p = perHour * 10000 / exps[static_cast<size_t>(lv)];
        lines.emplace_back(r + 24,
                           "Exp/h: " + GameScr::floatText(static_cast<float>(p) / 100) + "%/h");
      }
    }
  }
  // The three fixed lines are present in every case, so first and last are sure to be replaced by
  // real offsets.
  int first = INT_MAX, last = INT_MIN, wide = 0;
  for (const auto& [dy, text] : lines) {
    first = std::min(first, dy);
    last = std::max(last, dy);
    wide = std::max(wide, yellow.getWidth(text));
  }
  // The column with its backings, the top one grown by the rise of its marks.
  int rise = 0;
  // Just the top line's marks can stick out above the column; those of lower lines fall inside the
  // box.
  for (const auto& [dy, text] : lines)
    if (dy == first) rise = std::max(rise, yellow.riseOf(text));
  // Keep this in step with x and y below, which undo the same padding, pixel and rise. When
  // clearOf leaves the box in place they come back to kStatusX and B.
  const Box own{kStatusX - kBackingPad, B + first - 1 - rise, wide + 1 + 2 * kBackingPad,
                last - first + kStatusStep + rise};
  const Box at = clearOf(own, ownBubble(), top);
  const int x = at.x + kBackingPad, y = at.y + 1 + rise - first;
  // Every backing first: the next line's backing would dim this one's shadow.
  hud::Backings backings;
  // The add calls share one Backings object, which is how overlaps between neighbouring lines are
  // found.
  for (const auto& [dy, text] : lines) backings.add(g, yellow, text, x, y + dy);
  for (const auto& [dy, text] : lines)
    yellow.drawString(g, text, x, y + dy, mFont::kAlignLeft, mFont::tahoma_7_grey());
}

}  // namespace

namespace hud {

// The box starts one pixel above y, and higher by the rise of the text's marks, yet its bottom
// stays at y - 1 + kLinePitch. Lines one pitch apart therefore meet without a gap, and a line with
// raised marks reaches into the box above it.
Paint::Hole backingOf(const mFont& font, const std::string& text, int x, int y, int align) {
  const int w = font.getWidth(text), rise = font.riseOf(text);
  const int left = font.leftOf(text, x, align);
  return {left - kBackingPad, y - 1 - rise, w + 1 + 2 * kBackingPad, kLinePitch + rise};
}

// Fills the text's backing except where an earlier one already lies, since a translucent colour
// laid twice would show as a darker band. This works just among calls on the same object, so a
// painter keeps one for its whole pass.
void Backings::add(mGraphics& g, const mFont& font, const std::string& text, int x, int y,
                   int align) {
  const Paint::Hole box = backingOf(font, text, x, y, align);
  std::vector<Paint::Hole> under;
  for (const Paint::Hole& p : painted_)
    if (p.x < box.x + box.w && box.x < p.x + p.w && p.y < box.y + box.h && box.y < p.y + p.h)
      under.push_back(p);
  // The colour is set for each box because text drawn in between may have changed it.
  g.setColor(kBackingColor, kBackingAlpha);
  Paint::fillAround(g, box.x, box.y, box.w, box.h, under);
  painted_.push_back(box);
}

// Backing and text in one step, for columns drawn line by line. Where a later backing could reach
// the text above, call add for the whole column first and draw the texts afterwards, as the
// auto-play column does.
void Backings::line(mGraphics& g, const mFont& font, const std::string& text, int x, int y,
                    int align) {
  add(g, font, text, x, y, align);
  font.drawString(g, text, x, y, align, mFont::tahoma_7_grey());
}

}  // namespace hud

// Turns points into a rank from 0 to 4 and looks up its title. 700 points pass 600 but not 1500,
// so the rank is 2.
std::string GameScr::rankTitle(int points) {
  const int rank = points >= 4000   ? 4
                   : points >= 1500 ? 3
                   : points >= 600  ? 2
                   : points >= 200  ? 1
                                    : 0;
  if (mResources::textsInEnglish()) {
    // The English titles start at rank 1, so the lookup shifts down by one (rank 2 reads entry 1)
    // and rank 0 takes the Vietnamese title instead.
    if (rank == 0) return textAt(mResources::vietnamese().rankTitles, 0);
    return textAt(mResources::english().rankTitles, rank - 1);
  }
  return textAt(mResources::t().rankTitles, rank);
}

// Writes a float with the fewest digits that read back to the same value and at least one digit
// after the point. Sizes from 0.001 to below 10000000 are written plainly, others with an E
// exponent.
std::string GameScr::floatText(float v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  // Minus zero equals zero in a comparison, so the sign has to be read from its bit.
  if (v == 0) return std::signbit(v) ? "-0.0" : "0.0";
  char buf[64];
  // Without a precision to_chars gives the shortest exact form. 12.5 becomes "1.25e+01", from
  // which the digits "125" and the exponent 1 are taken.
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  std::string sci(buf, res.ptr);  // d[.ddd]e±XX
  std::string sign;
  if (sci[0] == '-') {
    sign = "-";
    sci.erase(0, 1);
  }
  const size_t e = sci.find('e');
  std::string digits = sci.substr(0, e);
  const int exp = std::atoi(sci.c_str() + e + 1);
  digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
  const float a = std::fabs(v);
  if (a >= 1e-3f && a < 1e7f) {
    std::string whole, frac;
    if (exp >= 0) {
      // Zeros fill the digits up to the units place: 5000 has the digit "5" and exponent 3 and
      // becomes "5000", with "0" as its fraction below.
      if (static_cast<int>(digits.size()) <= exp)
        digits.append(static_cast<size_t>(exp) + 1 - digits.size(), '0');
      whole = digits.substr(0, static_cast<size_t>(exp) + 1);
      frac = digits.substr(static_cast<size_t>(exp) + 1);
    } else {
      whole = "0";
      // The exponent counts the leading zeros: 0.05 has exponent -2, so one zero goes before the
      // "5".
      frac = std::string(static_cast<size_t>(-exp - 1), '0') + digits;
    }
    if (frac.empty()) frac = "0";
    return sign + whole + "." + frac;
  }
  // 15000000 gives "1.5E7"; a single digit gets a zero, so 0.00002 gives "2.0E-5".
  std::string mant = digits.substr(0, 1) + "." + (digits.size() > 1 ? digits.substr(1) : "0");
  return sign + mant + "E" + std::to_string(exp);
}

// The column's upper limit is the same height at which paintCharInfo starts, for both screen
// kinds.
void GameScr::paintAutoStatus(mGraphics& g) {
  const auto& c = GameCanvas::st();
  // Hidden, as the character lines, while the own character's keys are locked.
  if ((c.menu && c.menu->showMenu) || Char::st().isLockKey || isPaintPopup()) return;
  // The old translation is kept and put back at the end, so what the caller draws next is not
  // shifted.
  const int tx = g.getTranslateX(), ty = g.getTranslateY();
  g.translate(-tx, -ty);
  paintAutoStatusColumn(g, mFont::tahoma_7_yellow(), Clock::now(),
                        Info::st().hI + (c.isTouchControlSmallScreen ? 73 : 38));
  g.translate(tx, ty);
}

void GameScr::paintCharInfo(mGraphics& g) {
  auto& s = st();
  const auto& c = GameCanvas::st();
  // A notice not drawn this frame leaves no box to tap.
  noticeX = {-1, -1};
  noticeY = {-1, -1};
  // Not drawn while the own character's keys are locked (changing map, stunned, dying).
  if ((c.menu && c.menu->showMenu) || Char::st().isLockKey || isPaintPopup()) return;
  const auto& t = mResources::t();
  const Char& me = Char::gI();
  // Without touch control the text moves 30 pixels right while isSkillBarCursor is set, the flag
  // that paintSkillBar also needs.
  const int X = c.isTouchControl ? 3 : (s.isSkillBarCursor ? 33 : 3);
  const int hI = Info::st().hI;
  const int y0 = hI + (c.isTouchControlSmallScreen ? 73 : 38);
  g.translate(-g.getTranslateX(), -g.getTranslateY());
  const mFont& white = mFont::tahoma_7_white();
  const mFont& yellow = mFont::tahoma_7_yellow();
  const mFont& red = mFont::tahoma_7_red();
  hud::Backings backings;
  auto line = [&](const mFont& font, const std::string& text, int x, int y) {
    backings.line(g, font, text, x, y);
  };
  const int64_t nowMs = Clock::now();
  // y is the place of the last line drawn, not the next free one. Lines add 12 as they are drawn,
  // so a skipped line leaves no gap.
  int y = y0;
  // Effects and the map's time stand here on the large touch screen; the other layouts get them
  // from paintStatusColumn.
  if (c.isTouchControlLargeScreen) {
    const int sec = static_cast<int>(nowMs / 1000);
    int n = 0;
    for (int i = 0; i < me.vEff.size(); ++i, ++n) {
      auto e = elementOrNull(me.vEff, i);
      if (!e || !e->template_) return;
      const int x = X + 13 + 26 * i;
      SmallImage::drawSmallImage(g, e->template_->iconId, x, y0 + 27, 0, Graphics::kBottomCentre);
      const int left = e->timeStart + e->timeLenght - sec;
      if (left >= 0)
        white.drawString(g, TarnuUtil::formatDuration(left), x, y0 + 28, mFont::kAlignCentre,
                         mFont::tahoma_7_grey());
    }
    y = n == 0 ? y0 : y0 + 27;
    const int T = timeLengthMap - (sec - timeStartMap);
    if (T >= 1) line(white, t.timeLabel + ": " + TarnuUtil::formatDuration(T), X, y += 12);
  }
  if (me.clevel < 21) {
    if (me.pPoint >= 1)
      line(yellow, "+" + std::to_string(me.pPoint) + " " + t.potentialPointsWord, X, y += 12);
    if (me.sPoint >= 1)
      line(yellow, "+" + std::to_string(me.sPoint) + " " + t.skillPointsWord, X, y += 12);
  }
  // Message notices.
  const auto& chat = ChatManager::st();
  if (const int n = ChatManager::gI().waitList.size(); n >= 1) {
    y += 12;
    // Entry 0 of the notice boxes belongs to private messages and entry 1 to the group notice.
    // Both are stored after y has moved, so they match the drawn line.
    noticeX[0] = X;
    noticeY[0] = y;
    line(c.gameTick % 10 < 5 ? yellow : red, "+" + std::to_string(n) + " " + t.privateMessagesWord,
         X, y);
  }
  if (chat.isMessageClan || chat.isMessagePt) {
    y += 12;
    noticeX[1] = X;
    noticeY[1] = y;
    // Text 0 covers clan and party together, 1 the clan alone and 2 the party alone.
    const int which = chat.isMessageClan && chat.isMessagePt ? 0 : chat.isMessageClan ? 1 : 2;
    line(c.gameTick % 10 < 8 ? yellow : red, textAt(t.groupMessageTexts, which), X, y);
  }
  const auto& map = TileMap::st();
  // On this map type the focused side's name takes the place of the quest lines.
  if (map.typeMap == 3) {
    std::string side;
    // A focused character wins over a focused monster. A character with another cTypePk gives an
    // empty name and no line, while another monster counts as neutral.
    if (const auto& p = me.charFocus) {
      side = p->cTypePk == 4   ? t.whiteSideName
             : p->cTypePk == 5 ? t.blackSideName
             : p->cTypePk == 6 ? t.yellowSideName
                               : "";
    } else if (const auto& m = me.mobFocus) {
      side = m->templateId == 96   ? t.blackSideName
             : m->templateId == 97 ? t.whiteSideName
             : m->templateId == 93 ? t.yellowSideName
                                   : t.neutralSideName;
    }
    if (!side.empty()) line(white, side, X, y += 12);
  } else if (me.isHuman) {
    if (me.taskMaint) {
      auto text = questLine(*me.taskMaint);
      if (!text) return;
      // While taskTick runs, the quest line turns yellow for five ticks of ten.
      const bool flash = c.taskTick >= 1 && c.gameTick % 10 >= 5;
      line(flash ? yellow : white, *text, X, y += 12);
    } else if (const int m = questStepMap(); m >= 0) {
      if (m >= static_cast<int>(map.mapNames.size())) return;
      line(white, t.takeQuestAtPrefix + " " + map.mapNames[static_cast<size_t>(m)], X, y += 12);
    }
    if (me.taskDanhVong && s.isPaintTaskDanhVong) {
      const auto& dv = *me.taskDanhVong;
      // The counters go in first, then the long phrase about the ten-level limit is swapped for a
      // short mark.
      std::string text = TarnuUtil::replace(formatWith(dv.details, dv.count, dv.require),
                                            "không lệch quá 10 cấp độ", "(+- 10LV)");
      line(white, text, X, y += 12);
    }
  }
  // ly follows the focus line, or stays at y without one, and the counters below hang from it.
  // With y at 74 a focus line goes to 86 and the counters to 98 and 110.
  int ly = y;
  if (const auto& m = me.mobFocus) {
    auto tpl = m->mobTemplate();
    if (!tpl) return;
    focusSquare(g, X, y + 15, elementColor(m->sys));
    std::string text = tpl->name + " lv" + std::to_string(m->level);
    // These three templates show their name and level without hit points.
    if (m->templateId != 0 && m->templateId != 142 && m->templateId != 143)
      text += ": " + std::to_string(m->hp) + "/" + std::to_string(m->maxHp);
    line(white, text, X + 12, ly = y + 12);
  } else if (const auto& npc = me.npcFocus) {
    if (!npc->template_) return;
    line(yellow, npc->template_->name + " (" + std::to_string(npc->template_->npcTemplateId) + ")",
         X, ly = y + 12);
  } else if (const auto& p = me.charFocus) {
    focusSquare(g, X, y + 15, p->classColor());
    line(white,
         p->cName + " lv" + std::to_string(p->clevel) + ": " + std::to_string(p->cHP) + "/" +
             std::to_string(p->cMaxHP),
         X + 12, ly = y + 12);
  }
  // The same counters as in paintStatusColumn, which leaves them out on the large touch screen.
  if (c.isTouchControlLargeScreen) {
    const auto& cs = Char::st();
    if (map.typeMap == 1) {
      line(white, t.achievementLabel + ": " + std::to_string(me.countKill), X, ly + 12);
      line(white, t.maxAchievementLabel + ": " + std::to_string(me.countKillMax), X, ly + 24);
    } else if (map.typeMap == 2 || isStaircaseCave(map.mapID)) {
      line(white, t.accumulatedLabel + ": " + std::to_string(cs.pointPB), X, ly + 12);
    } else if (map.typeMap == 3) {
      line(white, t.accumulatedLabel + ": " + std::to_string(cs.pointChienTruong), X, ly + 12);
      line(white, rankTitle(cs.pointChienTruong), X, ly + 24);
    }
  }
  g.translate(-g.getTranslateX(), -g.getTranslateY());
}

}  // namespace qel
