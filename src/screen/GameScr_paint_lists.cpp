// The list windows: party and find-party, friends and enemies, the zone list and the players of
// the zone, the versus list and the challenge ranking. The rows of a list that cannot be in view
// are counted and not drawn, so a list of thousands costs the rows on screen.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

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
#include "world/DunItem.h"
#include "world/Friend.h"
#include "world/Party.h"
#include "world/Ranked.h"
#include "world/SmallImage.h"
#include "world/TileMap.h"

namespace qel {

namespace kit = paintkit;

namespace {

constexpr int kListBackdrop = 0x001919;
constexpr int kRowSelectedFill = 0x923200, kRowSelectedLine = 0xFFFFFF;
constexpr int kRowFill = 0x642200, kRowLine = 0xD49960;
constexpr int kPartyIcon = 647;

int clampInt(int64_t v) {
  return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX));
}

// The frame, the title tab without arrows and the list origin.
void listFrame(mGraphics& g, const std::string& title) {
  auto& s = GameScr::st();
  Paint::paintFrame(s.popupX, s.popupY, s.popupW, s.popupH, g);
  GameScr::paintTitle(g, title, false);
  s.xstart = s.popupX + 5;
  s.ystart = s.popupY + 40;
}

void emptyText(mGraphics& g, const std::string& text) {
  const auto& s = GameScr::st();
  mFont::tahoma_7_white().drawString(g, text, s.popupX + s.popupW / 2, s.popupY + 40,
                                     mFont::kAlignCentre);
}

// The list area, the scroll over `rows` rows of `shown` in view and its clip, and indexRowMax.
void listArea(mGraphics& g, int64_t rows, int shown) {
  auto& s = GameScr::st();
  const int S = s.indexSize;
  g.setColor(kListBackdrop);
  g.fillRect(s.xstart - 2, s.ystart - 2, s.popupW - 6, shown * S + 8);
  GameScr::resetTranslate(g);
  Scroll& scr = need(s.scrMain, "no list scroll");
  s.indexRowMax = clampInt(std::max<int64_t>(rows, 0));
  scr.setStyle(s.indexRowMax, S, s.xstart, s.ystart, s.popupW - 3, shown * S + 4, true, 1);
  scr.setClip(g, s.xstart, s.ystart, s.popupW - 3, shown * S + 6);
}

// Whether row i can be in view of a list area of `shown` rows: from one row above the scroll's
// offset to the bottom of the area.
bool rowInView(int64_t i, int shown) {
  const auto& s = GameScr::st();
  const int64_t S = s.indexSize, top = i * S, cmy = need(s.scrMain, "no list scroll").cmy;
  return cmy - S <= top && top < cmy + shown * S + 8;
}

// The rows [first, end) of a list of n rows that can be in view.
kit::RowSpan viewSpan(int64_t n, int shown) {
  const auto& s = GameScr::st();
  const int S = s.indexSize;
  const int64_t cmy = need(s.scrMain, "no list scroll").cmy;
  kit::RowSpan span = kit::rowsInView(n, S, cmy - S, (shown + 1) * S + 8);
  while (span.first < span.end && !rowInView(span.first, shown)) ++span.first;
  return span;
}

// The box of row i, in the selected colours when it is indexRow.
void rowBox(mGraphics& g, int64_t i) {
  const auto& s = GameScr::st();
  const int S = s.indexSize;
  const bool selected = i == s.indexRow;
  const int x = s.xstart + 2, y = clampInt(s.ystart + i * S + 2), w = s.popupW - 15, h = S - 4;
  g.setColor(selected ? kRowSelectedFill : kRowFill);
  g.fillRect(x, y, w, h);
  g.setColor(selected ? kRowSelectedLine : kRowLine);
  g.drawRect(x, y, w, h);
}

// The middle of row i.
int rowMiddle(int64_t i) {
  const auto& s = GameScr::st();
  return clampInt(s.ystart + i * s.indexSize + s.indexSize / 2);
}

std::string levelText(const std::string& name, int level) {
  return std::string(kit::line(name)) + " - " + mResources::t().level + ": " +
         std::to_string(level);
}

// The entries of the friends or enemies window's list that it shows: confirmed friends only in
// the online-only view.
bool shownFriend(const Friend& f) {
  return !GameScr::st().isViewClanMemOnline || f.type == Friend::kConfirmed;
}

const mFont& friendFont(int type) {
  switch (type) {
    case 1:
    case 2: return mFont::tahoma_7_green();
    case Friend::kConfirmed: return mFont::tahoma_7_white();
    case Friend::kWaiting: return mFont::tahoma_7_red();
    default: return mFont::tahoma_7_grey();
  }
}

const mFont& zoneFont(int population) {
  if (population >= 20) return mFont::tahoma_7b_red();
  if (population >= 15) return mFont::tahoma_7b_yellow();
  return mFont::tahoma_7b_white();
}

// The three column centres of a versus or ranking row.
struct Columns {
  int left, middle, right;
};
Columns columnsOf() {
  const auto& s = GameScr::st();
  const int middle = s.xstart + (s.popupW - 10) / 2;
  return {middle - s.popupW / 4, middle, middle + s.popupW / 4};
}

// The list window layout over a list: the frame and title, then the empty text when the list
// is empty (false), else the list area of `shown` rows and, for each row that can be in view,
// row(i, entry i) (true). The list's size is read again before every row.
template <class T, class Row>
bool listRows(mGraphics& g, const std::string& title, const std::string& empty,
              const MyVector<T>& list, int shown, Row&& row) {
  listFrame(g, title);
  const int n = list.size();
  if (n == 0) {
    emptyText(g, empty);
    return false;
  }
  listArea(g, n, shown);
  const kit::RowSpan span = viewSpan(n, shown);
  for (int64_t i = span.first; i < span.end && i < list.size(); ++i)
    if (rowInView(i, shown)) row(i, elementOrNull(list, static_cast<int>(i)));
  return true;
}

}  // namespace

// --- Party and find-party ---

void GameScr::paintParty(mGraphics& g) {
  auto& s = st();
  if (!s.isPaintParty) return;
  kit::note("paintParty");
  const auto& t = mResources::t();
  listRows(g, t.partyTitle, t.noPartyText, s.vParty, 5,
           [&](int64_t i, const std::shared_ptr<Party>& m) {
             rowBox(g, i);
             if (!m) return;
             const int ym = rowMiddle(i);
             SmallImage::drawSmallImage(g, m->iconId, s.xstart + 12, ym, 0, Graphics::kCentre);
             if (const std::shared_ptr<Char> c = m->c) {
               const mFont& font = i == 0 ? mFont::tahoma_7_yellow() : mFont::tahoma_7_white();
               font.drawString(g, levelText(m->name, c->clevel), s.xstart + 22, ym - 6,
                               mFont::kAlignLeft);
             } else {
               mFont::tahoma_7_green().drawString(g, kit::line(m->name), s.xstart + 22, ym - 6,
                                                  mFont::kAlignLeft);
             }
           });
  paintNumCount(g);
}

void GameScr::paintFindParty(mGraphics& g) {
  auto& s = st();
  if (!s.isPaintFindParty) return;
  kit::note("paintFindParty");
  const auto& t = mResources::t();
  listRows(g, t.findPartyTitle, t.noPartiesFoundText, s.vPtMap, 5,
           [&](int64_t i, const std::shared_ptr<Party>& p) {
             rowBox(g, i);
             if (!p) return;
             const int ym = rowMiddle(i);
             // Every found party shows the same icon, whatever its class.
             SmallImage::drawSmallImage(g, kPartyIcon, s.xstart + 12, ym, 0, Graphics::kCentre);
             mFont::tahoma_7_white().drawString(
                 g, levelText(p->name, p->level) + " (" + std::to_string(p->size) + ")",
                 s.xstart + 22, ym - 6, mFont::kAlignLeft);
           });
  paintNumCount(g);
}

// --- Friends and enemies ---

std::shared_ptr<Friend> GameScr::friendAtRow(int row) {
  const auto& s = st();
  if (!s.isPaintFriend && !s.isPaintEnemies) return nullptr;
  return friendAtRow(s.isPaintFriend ? s.vFriend : s.vEnemies, row);
}

std::shared_ptr<Friend> GameScr::friendAtRow(const MyVector<std::shared_ptr<Friend>>& list,
                                             int row) {
  if (row < 0) return nullptr;
  int k = 0;
  for (const std::shared_ptr<Friend>& f : list.snapshot()) {
    if (!f || !shownFriend(*f)) continue;
    if (k++ == row) return f;
  }
  return nullptr;
}

void GameScr::paintFriendList(mGraphics& g) {
  auto& s = st();
  if (!s.isPaintFriend && !s.isPaintEnemies) return;
  kit::note("paintFriendList");
  const auto& t = mResources::t();
  const bool friends = s.isPaintFriend;
  const auto& list = friends ? s.vFriend : s.vEnemies;
  listFrame(g, textAt(t.friendListTitles, friends ? 0 : 1));
  const int n = list.size();
  if (n < 1) {
    emptyText(g, friends ? t.noFriendsText : t.noEnemiesText);
    paintNumCount(g);
    return;
  }
  constexpr int kShown = 5;
  listArea(g, n, kShown);
  const int S = s.indexSize;
  const bool online = s.isViewClanMemOnline;
  // Without the online-only view every entry takes its own row, so only the rows in view are
  // fetched; with it the shown entries take consecutive rows and every entry is looked at.
  const kit::RowSpan span = online ? kit::RowSpan{0, INT64_MAX} : viewSpan(n, kShown);
  int64_t k = online ? 0 : span.first;
  for (int64_t i = span.first; i < span.end && i < list.size(); ++i) {
    const std::shared_ptr<Friend> f = elementOrNull(list, static_cast<int>(i));
    if (!f || !shownFriend(*f)) continue;
    const int64_t row = k++;
    if (!rowInView(row, kShown)) continue;
    rowBox(g, row);
    const int y = rowMiddle(row) - 6;
    const std::string_view name = kit::line(f->friendName);
    if (f->type == Friend::kWaiting) {
      const bool yellow = GameCanvas::st().gameTick % 10 < 8;
      (yellow ? mFont::tahoma_7_yellow() : mFont::tahoma_7_red())
          .drawString(g, name, s.xstart + 8, y, mFont::kAlignLeft);
      mFont::tahoma_7_blue().drawString(g, t.awaitingConfirmText, s.xstart + s.popupW - 15, y,
                                        mFont::kAlignRight);
    } else {
      friendFont(f->type).drawString(g, name, s.xstart + 8, y, mFont::kAlignLeft);
    }
  }
  if (online) {
    s.indexRowMax = clampInt(k);
    need(s.scrMain, "no list scroll")
        .setStyle(s.indexRowMax, S, s.xstart, s.ystart, s.popupW - 3, kShown * S + 4, true, 1);
  }
  paintNumCount(g);
}

// --- Zone list and the players of the zone ---

void GameScr::paintZone(mGraphics& g) {
  auto& s = st();
  if (!s.isPaintZone) return;
  kit::note("paintZone");
  const auto& t = mResources::t();
  resetTranslate(g);
  paintItemFrame(g, {t.zoneLabel}, 0);
  // One read of each array: the opener replaces them whole.
  const std::vector<int8_t> zones = s.zones, parties = s.zoneParties;
  const int64_t n = static_cast<int64_t>(zones.size());
  const int cx = s.popupX + s.popupW / 2;
  mFont::tahoma_7_yellow().drawString(g, kit::line(TileMap::st().mapName), cx,
                                      s.popupY + s.popupH - 25, mFont::kAlignCentre);
  const int select = s.indexSelect;
  if (select >= 0 && select < n && select < static_cast<int64_t>(parties.size()))
    mFont::tahoma_7_white().drawString(
        g,
        t.populationLabel + ": " + std::to_string(zones[static_cast<size_t>(select)]) + ", " +
            t.partiesLabel + ": " + std::to_string(parties[static_cast<size_t>(select)]),
        cx, s.popupY + s.popupH - 13, mFont::kAlignCentre);
  const int S = s.indexSize, columns = zoneColumns > 0 ? zoneColumns : 1;
  const int64_t rows = std::max<int64_t>(n / columns + (n % columns != 0 ? 1 : 0), 5);
  s.rows = clampInt(rows);
  Scroll& scr = need(s.scrMain, "no list scroll");
  scr.setStyle(s.rows, S, s.xstart, s.ystart, s.columns * S + 2, 5 * S + 2, true, 6);
  scr.setClip(g);
  const kit::RowSpan span = kit::rowsInView(s.rows, S, scr.cmy, scr.height);
  for (int64_t r = span.first; r < span.end; ++r) {
    const int y = clampInt(s.ystart + r * S);
    for (int c = 0; c < columns; ++c) {
      const int x = s.xstart + c * S;
      g.setColor(kit::kLineColor);
      g.drawRect(x, y, S, S);
      const int64_t z = r * columns + c;
      if (z >= n) continue;
      SmallImage::drawSmallImage(g, kit::kSlotFrame, x + S / 2, y + S / 2, 0, Graphics::kCentre);
      zoneFont(zones[static_cast<size_t>(z)])
          .drawString(g, std::to_string(z), x + S / 2, y + S / 2 - 4, mFont::kAlignCentre);
    }
  }
  if (select >= 0) {
    g.setColor(kit::kSelected);
    g.drawRect(s.xstart + (select % columns) * S,
               clampInt(s.ystart + int64_t{select / columns} * S), S, S);
  }
}

void GameScr::paintCharInMap(mGraphics& g) {
  auto& s = st();
  if (!s.isPaintCharInMap) return;
  kit::note("paintCharInMap");
  const auto& t = mResources::t();
  const int focus = cLastFocusID;
  const bool listed =
      listRows(g, t.listTitle, t.noOtherPlayersText, s.vCharInMap, 5,
               [&](int64_t i, const std::shared_ptr<Char>& ch) {
                 // A clone keeps its row, empty.
                 if (!ch || ch->isNhanban) return;
                 rowBox(g, i);
                 const int ym = rowMiddle(i);
                 SmallImage::drawSmallImage(g, kPartyIcon, s.xstart + 12, ym, 0, Graphics::kCentre);
                 const mFont& font = focus >= 1 && focus == ch->charID ? mFont::tahoma_7_yellow()
                                     : ch->statusMe == 14              ? mFont::tahoma_7_grey()
                                                                       : mFont::tahoma_7_green();
                 font.drawString(g, levelText(ch->cName, ch->clevel), s.xstart + 22, ym - 6,
                                 mFont::kAlignLeft);
               });
  if (listed) paintNumCount(g);
}

// --- Versus list and ranking ---

void GameScr::paintDunList(mGraphics& g) {
  auto& s = st();
  if (!s.isPaintDunList) return;
  kit::note("paintDunList");
  const auto& t = mResources::t();
  const bool listed =
      listRows(g, t.listTitle, t.EMPTY_INFO, s.vList, 5,
               [&](int64_t i, const std::shared_ptr<ListRow>& row) {
                 rowBox(g, i);
                 const auto d = std::dynamic_pointer_cast<DunItem>(row);
                 if (!d) return;
                 const Columns col = columnsOf();
                 const int y = rowMiddle(i) - 6;
                 mFont::tahoma_7_yellow().drawString(g, kit::line(d->name1), col.left, y,
                                                     mFont::kAlignCentre);
                 mFont::tahoma_7b_red().drawString(g, " vs ", col.middle, y, mFont::kAlignCentre);
                 mFont::tahoma_7_yellow().drawString(g, kit::line(d->name2), col.right, y,
                                                     mFont::kAlignCentre);
               });
  if (listed) paintNumCount(g);
}

void GameScr::paintRankedList(mGraphics& g) {
  auto& s = st();
  if (!s.isPaintRankedList) return;
  kit::note("paintRankedList");
  const auto& t = mResources::t();
  listRows(g, t.RANKED_MATCH, t.EMPTY_INFO, s.vList, 3,
           [&](int64_t i, const std::shared_ptr<ListRow>& row) {
             rowBox(g, i);
             const auto e = std::dynamic_pointer_cast<Ranked>(row);
             if (!e) return;
             const Columns col = columnsOf();
             const int middle = rowMiddle(i);
             const mFont& yellow = mFont::tahoma_7_yellow();
             yellow.drawString(g, kit::line(e->name), col.left, middle - 10, mFont::kAlignCentre);
             yellow.drawString(g, "-", col.middle, middle - 10, mFont::kAlignCentre);
             yellow.drawString(g, t.rankLabel + ": " + std::to_string(e->rank), col.right,
                               middle - 10, mFont::kAlignCentre);
             mFont::tahoma_7_white().drawString(g, kit::line(e->text2), s.xstart + s.popupW / 2,
                                                middle + 5, mFont::kAlignCentre);
           });
}

}  // namespace qel
