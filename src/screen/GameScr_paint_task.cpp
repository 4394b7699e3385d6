// The task window: the main quest with its steps and details, or where to find the next one
// (tab 0); the orders with their progress and the hidden quest (tab 1).
#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/MyVector.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "screen/GameScr_paint_kit.h"
#include "ui/Paint.h"
#include "ui/Scroll.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Mob.h"
#include "world/NClass.h"
#include "world/Npc.h"
#include "world/SmallImage.h"
#include "world/Task.h"
#include "world/TaskOrder.h"
#include "world/TileMap.h"

namespace qel {

namespace kit = paintkit;

namespace {

// Paints the task window by walking textY down in rows of 12 pixels, counting rows in indexRowMax
// and drawing just those that can be in the list scroll's view. paintTask resets the count, sets
// xstart and ystart, and hands over to the quest or the orders painter according to indexMenu. The
// scroll is styled once before painting, for the clip, and again afterwards with the counted rows.
// Positions and counts stop at INT_MAX instead of overflowing.
constexpr int kRow = 12;
constexpr int kRowMarker = 942;
constexpr int kHintWidth = 150;
constexpr int kEscort = 6;

// An index outside the list yields a shared empty string, so a text missing from the language
// tables paints as blank.
const std::string& entry(const std::vector<std::string>& list, int64_t i) {
  static const std::string none;
  return i >= 0 && i < static_cast<int64_t>(list.size()) ? list[static_cast<size_t>(i)] : none;
}

void addRow(int n = 1) {
  auto& s = GameScr::st();
  // The sum is made in 64 bits, so a count already at INT_MAX stays there instead of wrapping to a
  // negative one.
  s.indexRowMax = static_cast<int>(std::min<int64_t>(int64_t{s.indexRowMax} + n, INT_MAX));
}

// The name of a monster, a character or a map by its index; none outside its table.
template <class T>
std::optional<std::string> nameIn(const std::vector<std::shared_ptr<T>>& table, int64_t i) {
  const auto t = kit::slot(table, i);
  if (!t) return std::nullopt;
  return t->name;
}
std::optional<std::string> mapName(int64_t i) {
  const auto& names = TileMap::st().mapNames;
  if (i < 0 || i >= static_cast<int64_t>(names.size())) return std::nullopt;
  return names[static_cast<size_t>(i)];
}

// An order's kind text: none when it needs a monster outside the table.
std::optional<std::string> kindText(const TaskOrder& o) {
  // No value and an empty string differ here: without a value paintOrders leaves the whole line
  // blank, while an unknown kind, which gives an empty string, still shows its progress.
  const auto& t = mResources::t();
  auto kill = [&](const std::string& word) -> std::optional<std::string> {
    const auto m = nameIn(Mob::st().arrMobTemplate, o.killId);
    if (!m) return std::nullopt;
    return word + " " + *m;
  };
  switch (o.taskId) {
    case 0:
    case 3: return kill(t.killTaskText);
    case 1: return kill(t.catchBeastTaskText);
    case 2: return t.inviteFriendsTaskText;
    case 4: return kill(t.killEliteTaskText);
    case 5: return kill(t.killChiefTaskText);
    case kEscort: return t.escortTaskText;
    default: return std::string();
  }
}

// Whether a row whose top is at y in the scrolled list can be in the scroll's view.
bool inView(const Scroll& scr, int64_t y) {
  // y is a position in the unscrolled list, so cmy is taken off first. With yPos 50, height 100
  // and cmy 24, rows from y 63 to 185 pass; the lower limit lets through one row more than the
  // view holds.
  const int64_t onScreen = y - scr.cmy;
  return onScreen + kRow > scr.yPos && onScreen < int64_t{scr.yPos} + scr.height + kRow;
}

int below(int y, int by) {
  return static_cast<int>(std::min<int64_t>(int64_t{y} + by, INT_MAX));
}

void rowMarker(mGraphics& g) {
  const auto& s = GameScr::st();
  // Needs the rows to be counted already, so it has to run after the lines are painted.
  if (s.indexTitle == 1 && s.indexRow >= 0 && s.indexRowMax >= 1)
    SmallImage::drawSmallImage(g, kRowMarker, s.xstart - 8,
                               below(s.ystart, static_cast<int>(std::min<int64_t>(
                                                   int64_t{kRow} * s.indexRow + 2, INT_MAX))),
                               0, Graphics::kTopLeft);
}

const std::string* hiddenQuestText(int i) {
  const auto& t = mResources::t();
  const std::string* texts[] = {&t.hiddenQuestPk,          &t.hiddenQuestCave,
                                &t.hiddenQuestBeast,       &t.hiddenQuestUpgrade,
                                &t.hiddenQuestDaily,       &t.hiddenQuestBattlefield,
                                &t.hiddenQuestSevenBeasts, &t.hiddenQuestLuckyCard};
  // Quest numbers start at 1, so 1 to 8 map to entries 0 to 7 and other numbers give null.
  return i >= 1 && i <= 8 ? texts[i - 1] : nullptr;
}

}  // namespace

void GameScr::paintTask(mGraphics& g) {
  auto& s = st();
  if (!s.isPaintTask) return;
  kit::note("paintTask");
  s.indexRowMax = 0;
  resetTranslate(g);
  Paint::paintFrame(s.popupX, s.popupY, s.popupW, s.popupH, g);
  paintTitle(g, entry(mResources::t().questTabTitles, s.indexMenu), false);
  s.xstart = s.popupX + 10;
  s.ystart = s.popupY + 32;
  if (s.indexMenu == 0) {
    // A false result means there was nothing to tell, so neither the row marker nor the final
    // scroll style follows.
    if (paintMainQuest(g)) taskWindowEnd(g);
  } else if (s.indexMenu == 1) {
    paintOrders(g);
    // Adds one spare row to the scroll's length, after paintOrders has already used the count for
    // its row marker.
    addRow();
    Scroll& scr = need(s.scrMain, "no list scroll");
    scr.setStyle(s.indexRowMax, kRow, s.popupX, s.popupY + 32, s.popupW, s.popupH - 44, true, 1);
  }
}

void GameScr::taskWindowEnd(mGraphics& g) {
  auto& s = st();
  rowMarker(g);
  Scroll& scr = need(s.scrMain, "no list scroll");
  scr.setStyle(s.indexRowMax, kRow, s.popupX, s.popupY + 32, s.popupW, s.popupH - 44, true, 1);
}

bool GameScr::paintMainQuest(mGraphics& g) {
  auto& s = st();
  const auto& t = mResources::t();
  Scroll& scr = need(s.scrMain, "no list scroll");
  // The count is still 0 here because paintTask has just reset it; taskWindowEnd sets the real
  // length once the rows are known.
  scr.setStyle(s.indexRowMax, kRow, s.popupX, s.popupY + 32, s.popupW, s.popupH - 40, true, 1);
  kit::listClip(g, scr, s.ystart, s.popupY + kit::kTitleBottom);
  const Char& me = Char::gI();
  const mFont& white = mFont::tahoma_7_white();
  const auto task = me.taskMaint;
  if (!task) {
    // Without a current quest the text depends on where the next step is. A -3 from either call
    // selects a fixed text and is tested first; otherwise both numbers must be non-negative and
    // found in their tables, or nothing is painted.
    const int m = questStepMap(), n = questStepNpc();
    std::string text;
    if (m == -3 || n == -3) {
      text = entry(t.findQuestGiverTexts, 3);
    } else if (me.ctaskId == 9 && me.nClass && me.nClass->classId == 0) {
      text = t.joinClassFirstHint;
    } else if (n >= 0 && m >= 0) {
      const auto who = nameIn(Npc::st().arrNpcTemplate, n);
      const auto where = mapName(m);
      if (!who || !where) return false;
      text = entry(t.findQuestGiverTexts, 0) + *who + entry(t.findQuestGiverTexts, 1) + *where +
             entry(t.findQuestGiverTexts, 2);
    } else {
      return false;
    }
    // Wrapped at a fixed width of 150, whatever the width of the window.
    const auto lines = white.wrapText(kit::wrapped(text), kHintWidth);
    for (size_t i = 0; i < lines.size(); ++i) {
      textY = i == 0 ? s.ystart : below(textY, kRow);
      if (inView(scr, textY))
        white.drawString(g, kit::line(lines[i]), s.xstart + 5, textY, mFont::kAlignLeft);
      addRow();
    }
    return true;
  }
  // Only the lines in the scroll's view are drawn; every line is counted.
  auto line = [&](const mFont& font, std::string_view text, int x) {
    if (inView(scr, textY)) font.drawString(g, kit::line(text), x, textY, mFont::kAlignLeft);
  };
  auto down = [&] { textY = below(textY, kRow); };
  const mFont& bold = mFont::tahoma_7b_white();
  for (size_t i = 0; i < task->names.size(); ++i) {
    if (i == 0)
      textY = s.ystart;
    else
      down();
    line(bold, task->names[i], s.xstart);
    addRow();
  }
  const mFont& yellow = mFont::tahoma_7_yellow();
  const mFont& grey = mFont::tahoma_7_grey();
  // ahead() is evaluated as an argument of line(), before the view test. A yellow step scrolled
  // out of sight therefore still uses up the yellow, and the steps below it stay grey. Call it
  // just for steps that are not done.
  bool lit = false;
  // The first step not yet done is yellow, those after it grey.
  auto ahead = [&]() -> const mFont& {
    if (lit) return grey;
    lit = true;
    return yellow;
  };
  size_t last = 0;
  const auto& subNames = task->subNames;
  for (size_t i = 0; i < subNames.size(); ++i) {
    const int64_t step = static_cast<int64_t>(i);
    const std::optional<std::string>& name = subNames[i];
    if (!name) {
      // An unnamed step that is already passed leaves no trace: no line, no row and no change to
      // last.
      if (step < task->index) continue;
      // Deliberate: the last step shown is drawn again over its own line, without its count.
      const auto& before = kit::slot(subNames, static_cast<int64_t>(last));
      // No down() comes first, so textY is still on that line. With index 2 and the steps A, B,
      // unnamed, C, both A and B are first white, then B is redrawn in yellow and C turns grey.
      line(ahead(), "- " + before.value_or(""), s.xstart + 5);
      continue;
    }
    // A step past the counts has none.
    const int count = step < static_cast<int64_t>(task->counts.size()) ? task->counts[i] : -1;
    const std::string text = "- " + *name;
    const std::string goal = std::to_string(count);
    down();
    if (count == -1) {
      line(step < task->index ? white : ahead(), text, s.xstart + 5);
    } else if (step == task->index) {
      // With 3 of 5 done this reads 3/5 in yellow. At 5/5 it turns white without calling ahead(),
      // which leaves the yellow to the next step.
      line(task->count == count ? white : ahead(),
           text + " " + std::to_string(task->count) + "/" + goal, s.xstart + 5);
    } else if (step < task->index) {
      // task->count belongs to the current step alone, so a passed step shows its goal twice, such
      // as 5/5.
      line(white, text + " " + goal + "/" + goal, s.xstart + 5);
    } else {
      line(ahead(), text + " 0/" + goal, s.xstart + 5);
    }
    addRow();
    last = i;
  }
  // A small gap before the details; it is not a row and is not counted.
  textY = below(textY, 5);
  for (const std::string& d : task->details) {
    down();
    line(white, d, s.xstart);
    addRow();
  }
  return true;
}

void GameScr::paintOrders(mGraphics& g) {
  auto& s = st();
  const auto& t = mResources::t();
  const Char& me = Char::gI();
  // One row above the list's top, because next() steps down before it draws: the first name lands
  // at popupY + 32.
  textY = s.popupY + 20;
  Scroll& scr = need(s.scrMain, "no list scroll");
  scr.setStyle(me.taskOrders.size(), kRow, s.popupX, s.popupY + 32, s.popupW, s.popupH - 44, true,
               1);
  kit::listClip(g, scr, s.popupY + 32, s.popupY + kit::kTitleBottom);
  s.indexRowMax = 0;
  auto next = [&](const mFont& font, std::string_view text) {
    textY = below(textY, kRow);
    if (inView(scr, textY))
      font.drawString(g, kit::line(text), s.xstart + 5, textY, mFont::kAlignLeft);
  };
  const mFont& white = mFont::tahoma_7_white();
  for (int i = 0; i < me.taskOrders.size(); ++i) {
    const auto o = elementOrNull(me.taskOrders, i);
    // An empty slot ends the list; orders behind it are not painted.
    if (!o) break;
    next(mFont::tahoma_7b_white(), o->name);
    const auto kind = kindText(*o);
    const std::string progress = std::to_string(o->count) + "/" + std::to_string(o->maxCount);
    if (!kind)
      next(white, "");
    else
      next(o->count == o->maxCount ? white : mFont::tahoma_7_yellow(),
           o->taskId == kEscort ? *kind : *kind + " " + progress);
    // The name, the kind and the first description line. paintWrappedText counts the further lines
    // itself.
    addRow(3);
    // wrapWidth() derives the wrapping width from inforW, so this must be set before the
    // description is painted.
    s.inforW = s.popupW - 25;
    textY = below(textY, kRow);
    const TextView view{scr.yPos, scr.height, scr.cmy};
    // textY is passed by value as the starting point, while the call itself moves the member down
    // for every line after the first.
    paintWrappedText(g, white, o->description, s.xstart + 5, textY, mFont::kAlignLeft, view);
    // Together with the step in next() this leaves a blank row between orders. With a one-line
    // description at popupY + 56, the next name is at popupY + 80.
    textY = below(textY, kRow);
  }
  if (hiddenQuest >= 1) {
    next(white, t.hiddenQuestTitle);
    // A number above 8 has no text, so the title stands alone.
    if (const std::string* text = hiddenQuestText(hiddenQuest)) next(white, *text);
  }
  rowMarker(g);
}

}  // namespace qel
