// The clan window: its opener, its frame and five tabs (info, members, warehouse, statistic and the
// clan beasts of GameScr_paint_pets.cpp).
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/service/Service.h"
#include "platform/MyVector.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "screen/GameScr_paint_kit.h"
#include "ui/Paint.h"
#include "ui/Scroll.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Clan.h"
#include "world/Member.h"
#include "world/SmallImage.h"

namespace qel {

namespace kit = paintkit;

namespace {

// Opens the clan window and paints the tab that indexMenu picks. openClan drops the kept texts and
// requests the clan info; while isPaintClan is set, paintClanInfo draws the frame and title and
// hands over to one tab painter. The tabs here read the clan record or the vClan list afresh on
// each call and place their rows through the shared xstart and ystart. The notice and the log are
// the exception: their wrapped lines are kept between frames.
constexpr int kRow = 12;
constexpr int kRowMarker = 942;
constexpr int kClanCells = 5, kLitCell = 1692, kDarkCell = 1697;
constexpr int kEmptyWarehouse = 30;
constexpr int kKeptUnits = 1 << 20;

// Returns a reference, so the list has to outlive the result. An index outside the list gives a
// shared empty string, which leaves a label blank instead of failing.
const std::string& entry(const std::vector<std::string>& list, int64_t i) {
  static const std::string none;
  return i >= 0 && i < static_cast<int64_t>(list.size()) ? list[static_cast<size_t>(i)] : none;
}

// Saturates instead of wrapping: 3000000000 becomes 2147483647, so a marker far down stays far
// below the screen rather than turning up above it.
int clampInt(int64_t v) {
  return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// The clan record with a name, or none.
std::shared_ptr<Clan> namedClan() {
  // The local pointer shares ownership, so the record stays alive for the caller even if the
  // shared state lets go of it.
  auto clan = Char::st().clan;
  return clan && !clan->name.empty() ? clan : nullptr;
}

// Leaves a single row in indexRowMax, so the count of a longer tab painted before does not linger.
void emptyInfo(mGraphics& g) {
  auto& s = GameScr::st();
  s.indexRowMax = 1;
  mFont::tahoma_7_white().drawString(g, mResources::t().EMPTY_INFO, s.popupX + s.popupW / 2,
                                     s.popupY + 40, mFont::kAlignCentre);
}

void marker(mGraphics& g, int x, int64_t y) {
  SmallImage::drawSmallImage(g, kRowMarker, x, clampInt(y), 0, Graphics::kTopLeft);
}

// The lines kept from a text, wrapped again once the text they came from changed.
const std::vector<std::string>& keptLines(std::vector<std::string>& lines, std::string& from,
                                          const std::string& text, const mFont& font, int width) {
  // An empty list forces a new wrap even for the same text, which is how openClan resets it. Font
  // and width are not compared, so each kept list has to be used with one font and one width.
  if (lines.empty() || from != text) {
    // Wrapped once and kept: a long log is wrapped whole.
    lines = font.wrapText(kit::firstUnits(text, kKeptUnits), width);
    // The whole text is kept for the comparison, not the cut one; otherwise a text beyond the cut
    // would differ on every frame and be wrapped each time.
    from = text;
  }
  return lines;
}

// Role badges and marks of the member rows, by role 1 to 4.
constexpr int kBadges[] = {0, 1214, 1217, 1215, 1216};

}  // namespace

// Both kept texts are cleared so that they wrap for the window size set here. The request goes out
// last; until the record changes, the tabs show the one already held.
void GameScr::openClan() {
  auto& s = st();
  s.isPaintClan = true;
  s.needsClanMembers = true;
  s.isViewClanWeekFirst = false;
  arrClanInfo.clear();
  arrClanDongGop.clear();
  setPopupSize(175, 200);
  updateCommandForUI();
  // Set after updateCommandForUI, so the close command stands whatever that call left in this
  // place.
  right = cmdCloseAll;
  Service::gI().requestClanInfo();
}

void GameScr::paintClanInfo(mGraphics& g) {
  auto& s = st();
  if (!s.isPaintClan) return;
  kit::note("paintClanInfo");
  const auto& t = mResources::t();
  resetTranslate(g);
  Paint::paintFrame(s.popupX, s.popupY, s.popupW, s.popupH, g);
  // An indexMenu without a matching title gives an empty one, and outside 0 to 4 only the frame
  // and title are painted.
  paintTitle(g, entry(t.CLAN, s.indexMenu), true);
  switch (s.indexMenu) {
    case 0: paintClanAbout(g); break;
    case 1: paintClanMembers(g); break;
    case 2: paintClanStore(g); break;
    case 3: paintClanLog(g); break;
    case 4: paintThanThu_Clan(g); break;
    default: break;
  }
}

void GameScr::paintClanAbout(mGraphics& g) {
  auto& s = st();
  const auto clan = namedClan();
  if (!clan) return emptyInfo(g);
  const auto& t = mResources::t();
  const int X = s.popupX, Y = s.popupY, W = s.popupW, H = s.popupH, size = s.indexSize;
  // Each reached level has its own lit picture and the rest share one dark picture: with itemLevel
  // 3 the cells show 1692, 1693, 1694, 1697 and 1697.
  for (int k = 0; k < kClanCells; ++k) {
    const int x = X + 18 + k * size;
    g.setColor(kit::kBackdrop);
    g.fillRect(x, Y + 32, size - 2, size - 2);
    g.setColor(s.indexTitle == 1 && s.indexSelect == k ? kit::kSelected : kit::kLineColor);
    g.drawRect(x, Y + 32, size - 2, size - 2);
    SmallImage::drawSmallImage(g, clan->itemLevel > k ? kLitCell + k : kDarkCell, x + size / 2,
                               Y + 32 + size / 2, 0, Graphics::kCentre);
  }
  const int boxY = Y + 60;
  kit::focusBox(g, X + 7, boxY, W - 14, H - 68, s.indexTitle == 2, kit::kBrownBox);
  s.xstart = X + 17;
  s.ystart = Y + 62;
  // Eleven fixed rows and the first line of the notice make twelve.
  s.indexRowMax = 12;
  Scroll& scr = need(s.scrMain, "no list scroll");
  scr.setStyle(12, kRow, X, Y + 62, W, H - 72, true, 1);
  kit::listClip(g, scr, s.ystart, boxY);
  const std::string coin = " " + t.XU;
  const std::string times = " " + t.COUNT;
  auto label = [&](int i) { return entry(t.CLANINFO, i); };
  const mFont& white = mFont::tahoma_7_white();
  struct Row {
    std::string text;
    const mFont& font;
    bool wraps;
  };
  // The label numbers are positions in CLANINFO and do not follow the row order; 7 and 11 serve
  // the member rows. The member limit is 45 plus 5 for each level, 60 at level 3, with the level
  // widened to 64 bits before the product.
  const Row rows[] = {
      {label(0) + clan->name, mFont::tahoma_7b_yellow(), false},
      {label(1) + clan->main_name, mFont::tahoma_7_blue1(), false},
      {label(2) + std::to_string(clan->total) + "/" +
           std::to_string(45 + 5 * static_cast<int64_t>(clan->level)),
       white, false},
      {label(3) + std::to_string(clan->level), white, false},
      {label(4) + std::to_string(clan->exp) + "/" + std::to_string(clan->expNext), white, false},
      {label(5) + kit::money(clan->coin) + coin, white, false},
      {label(8) + kit::money(clan->freeCoin) + coin, white, false},
      {label(9) + kit::money(clan->coinUp) + coin, white, false},
      {label(10) + std::to_string(clan->openDun) + times, white, true},
      {label(12) + std::to_string(clan->use_card) + times, white, true},
      {label(6) + clan->reg_date, white, false},
  };
  bool first = true;
  for (const Row& r : rows) {
    // Stepping before each row but the first leaves ystart on the last row, Y + 182; one more step
    // after the loop puts the notice at Y + 194.
    if (!first) s.ystart += kRow;
    first = false;
    const std::string_view text = kit::line(r.text);
    // Deliberate: a wrapped row still takes one row; its other lines lie under the rows after it.
    if (r.wraps && r.font.getWidth(text) > s.inforW - 10)
      paintMultiLine(g, r.font, text, s.xstart, s.ystart, W - 20);
    else
      r.font.drawString(g, text, s.xstart, s.ystart, mFont::kAlignLeft);
  }
  const mFont& yellow = mFont::tahoma_7_yellow();
  const auto& notice = keptLines(arrClanInfo, arrClanInfoFrom, clan->alert, yellow, W - 20);
  s.ystart += kRow;
  paintMultiLine(g, yellow, notice, s.xstart, s.ystart);
  // Counted from Y because ystart has moved down with the rows. Row 3 gives Y + 100, two pixels
  // below the top of its text at Y + 98.
  if (s.indexTitle == 2 && s.indexRow >= 0)
    marker(g, s.xstart - 8, int64_t{Y} + int64_t{kRow} * s.indexRow + 64);
  // Styled a second time, now with the value indexRowMax holds after the notice is drawn.
  scr.setStyle(s.indexRowMax, kRow, X, Y + 62, W, H - 72, true, 1);
}

// An unnamed clan and an empty log are treated alike. The clip is taken from the scroll as it
// stands before the drawing; the style is set last, from the value indexRowMax holds by then.
void GameScr::paintClanLog(mGraphics& g) {
  auto& s = st();
  const auto clan = namedClan();
  if (!clan || clan->log.empty()) return emptyInfo(g);
  const int X = s.popupX, Y = s.popupY, W = s.popupW, H = s.popupH;
  s.indexRowMax = 1;
  s.xstart = X + 17;
  s.ystart = Y + 34;
  s.inforW = W - 30;
  Scroll& scr = need(s.scrMain, "no list scroll");
  kit::listClip(g, scr, s.ystart, Y + kit::kTitleBottom);
  const mFont& white = mFont::tahoma_7_white();
  const auto& lines = keptLines(arrClanDongGop, arrClanDongGopFrom, clan->log, white, W - 20);
  paintMultiLine(g, white, lines, s.xstart, s.ystart);
  if (s.indexTitle == 1 && s.indexRow >= 0)
    marker(g, s.xstart - 8, int64_t{Y} + int64_t{kRow} * s.indexRow + 36);
  scr.setStyle(s.indexRowMax, kRow, X, Y + 35, W, H - 44, true, 1);
}

// Unlike the info and log tabs, this one accepts a record without a name. With no record or no
// items it passes thirty null items, so the empty warehouse goes through the same painter as a
// filled one.
void GameScr::paintClanStore(mGraphics& g) {
  auto& s = st();
  s.xstart = s.popupX + 3;
  s.ystart = s.popupY + 32;
  g.setColor(kit::kBackdrop);
  g.fillRect(s.popupX + 2, s.popupY + 31, s.columns * s.indexSize + 3, 5 * s.indexSize + 3);
  const auto clan = Char::st().clan;
  if (clan && !clan->items.empty()) {
    paintBagItem(g, clan->items);
  } else {
    paintBagItem(g, std::vector<std::shared_ptr<Item>>(kEmptyWarehouse));
  }
}

void GameScr::paintClanMembers(mGraphics& g) {
  auto& s = st();
  const auto& t = mResources::t();
  const int X = s.popupX, Y = s.popupY, W = s.popupW, size = s.indexSize;
  s.xstart = X + 5;
  s.ystart = Y + 32;
  auto& members = s.vClan;
  if (members.isEmpty()) {
    mFont::tahoma_7_white().drawString(g, t.EMPTY_INFO, X + W / 2, Y + 40, mFont::kAlignCentre);
    return;
  }
  // A row is one and a half cells high in whole pixels, 42 for a size of 28. paintClanMember
  // computes the same height; if the two differed, the rows would drift from the scroll and from
  // the visibility test below.
  const int h = size + size / 2;
  const int listH = 5 * size + 8;
  g.setColor(kit::kBackdrop);
  g.fillRect(s.xstart - 2, s.ystart - 2, W - 6, listH);
  resetTranslate(g);
  Scroll& scr = need(s.scrMain, "no list scroll");
  scr.setClip(g, s.xstart, s.ystart, W - 3, 5 * size + 6);
  const int64_t cmy = scr.cmy;
  clanRowsPainted = 0;
  for (int i = 0; i < members.size(); ++i) {
    const std::shared_ptr<Member> m = elementOrNull(members, i);
    // A null entry ends the walk, while an offline member under the filter is passed over and
    // takes no row.
    if (!m) break;
    if (s.isViewClanMemOnline && !m->isOnline) continue;
    const int64_t top = int64_t{h} * clanRowsPainted;
    // Only rows that can touch the list box are drawn. With size 28 and cmy 100, tops from 58 to
    // 247 pass, so rows 2 to 5 are painted.
    if (cmy - h <= top && top < cmy + listH) paintClanMember(g, *m, clanRowsPainted);
    // Undrawn rows count too, since this number gives the next row its position and the scroll its
    // length.
    ++clanRowsPainted;
  }
  scr.setStyle(clanRowsPainted, h, s.xstart, s.ystart, W - 3, 5 * size + 4, true, 1);
  s.indexRowMax = clanRowsPainted;
  paintNumCount(g);
}

// The row is the place among the members listed, not the index in vClan, so under the online
// filter indexRow also refers to the filtered list.
void GameScr::paintClanMember(mGraphics& g, const Member& m, int row) {
  auto& s = st();
  const auto& t = mResources::t();
  const int x = s.xstart, h = s.indexSize + s.indexSize / 2;
  const int y0 = s.ystart + h * row;
  const bool selected = row == s.indexRow;
  g.setColor(selected ? 0x923200 : 0x642200);
  g.fillRect(x + 2, y0 + 2, s.popupW - 15, h - 4);
  g.setColor(selected ? 0xFFFFFF : 0xD49960);
  g.drawRect(x + 2, y0 + 2, s.popupW - 15, h - 4);
  SmallImage::drawSmallImage(g, m.iconId, x + 12, y0 + 13, 0, Graphics::kCentre);
  // The test also keeps the index inside kBadges, whose entry 0 is only a filler.
  const bool ranked = m.type >= 1 && m.type <= 4;
  const mFont& grey = mFont::tahoma_7_grey();
  const bool on = m.isOnline;
  if (ranked) {
    SmallImage::drawSmallImage(g, kBadges[m.type], x + 12, y0 + 30, 0, Graphics::kCentre);
    // The marks run opposite to the roles: role 4 takes entry 0 and role 1 takes entry 3.
    const std::string mark = entry(t.CLANS_STANDFOR, 4 - m.type) + " ";
    if (on)
      mFont::tahoma_7_yellow().drawString(g, mark, x + 22, y0 + 5, mFont::kAlignLeft, grey);
    else
      grey.drawString(g, mark, x + 22, y0 + 5, mFont::kAlignLeft);
  }
  const std::string name =
      std::string(kit::line(m.name)) + " - " + t.level + ": " + std::to_string(m.level);
  (on ? mFont::tahoma_7_white() : grey)
      .drawString(g, name, x + (ranked ? 45 : 22), y0 + 5, mFont::kAlignLeft);
  (on ? mFont::tahoma_7_green() : grey)
      .drawString(g, entry(t.CLANINFO, 7) + std::to_string(m.pointClan), x + 22, y0 + 16,
                  mFont::kAlignLeft);
  (on ? mFont::tahoma_7_blue1() : grey)
      .drawString(g, entry(t.CLANINFO, 11) + std::to_string(m.pointClanWeek), x + 22, y0 + 26,
                  mFont::kAlignLeft);
}

}  // namespace qel
