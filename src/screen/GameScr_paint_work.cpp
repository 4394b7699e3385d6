// The working windows: upgrade, breakthrough, split, transfer, refine, stone training, essence,
// conversion, gem leveling, socketing, crafting and hand-in, and the success effect they play
// over their working slot.
#include <algorithm>
#include <functional>
#include <optional>

#include "host/GameCanvas.h"
#include "platform/GameError.h"
#include "platform/TarnuUtil.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "screen/GameScr_paint_kit.h"
#include "screen/GameScr_upgrade_terms.h"
#include "ui/Paint.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/EffectCharPaint.h"
#include "world/Item.h"
#include "world/ItemOption.h"
#include "world/ItemOptionTemplate.h"
#include "world/ItemTemplate.h"
#include "world/SmallImage.h"

namespace qel {

namespace kit = paintkit;
using ItemArray = std::vector<std::shared_ptr<Item>>;

namespace {

using upgrade::entry;

constexpr int kArrow = 942;
// The refine terms by current refine level 0 to 8: chance, kin price, essences, essence name.
struct RefineStep {
  // name is a place in the essenceNames texts, while essences is how many of them are needed.
  int percent, kin, essences, name;
};
// The index is the level the item has now, not the one it is refined to: level 3 reads 26 percent,
// 673819 kin and 4 essences with name 2. workSlotPage tests the range 0 to 8 before it indexes.
constexpr RefineStep kRefine[9] = {
    {60, 150000, 3, 1},  {45, 247500, 5, 1},  {34, 408375, 9, 1},
    {26, 673819, 4, 2},  {20, 1111801, 7, 2}, {15, 2056832, 10, 2},
    {11, 4010822, 5, 3}, {8, 7420021, 7, 3},  {6, 12243035, 9, 3},
};
// The param of this option holds the item's refine level; an item without the option is shown as
// not refinable.
constexpr int kRefineOption = 85;
// The first option's param is the experience a gem has gathered, the second one's is the socketing
// price in kin.
constexpr int kGemExpOption = 104, kSocketPriceOption = 123;

// The empty working slot whose top-left corner is (x, y).
void emptySlot(mGraphics& g, int x, int y) {
  const int s = GameScr::st().indexSize;
  g.setColor(kit::kBackdrop);
  // Starts one pixel outside the slot and is three larger than it, so a rim of backdrop stays
  // around the line drawn last.
  g.fillRect(x - 1, y - 1, s + 3, s + 3);
  SmallImage::drawSmallImage(g, kit::kSlotFrame, x + s / 2, y + s / 2, 0, Graphics::kCentre);
  g.setColor(kit::kLineColor);
  g.drawRect(x, y, s, s);
}

void outline(mGraphics& g, int rgb, int x, int y) {
  const int s = GameScr::st().indexSize;
  // Leaves its colour set in the graphics, so a caller that fills something afterwards must set
  // its own colour first.
  g.setColor(rgb);
  g.drawRect(x, y, s, s);
}

// The first option of that template id, none without.
std::shared_ptr<ItemOption> optionOf(const Item& item, int id) {
  // The local pointer keeps the option list alive for the whole search, even if the item is given
  // another list meanwhile.
  const std::shared_ptr<ItemOptions> options = item.options;
  if (!options) return nullptr;
  for (int i = 0; i < options->size(); ++i) {
    const std::shared_ptr<ItemOption> o = options->elementAt(i);
    // Empty places and options without a template are passed over instead of ending the search.
    if (o && o->optionTemplate && o->optionTemplate->id == id) return o;
  }
  return nullptr;
}

// The frame and first title of a working page, and its grid of `rows` rows at
// (X + 3, Y + s + 34).
void workPage(mGraphics& g, const std::vector<std::string>& titles, int rows) {
  // Stores the grid origin and the row count that stoneGrid and gridItems read later, so a page
  // calls this before it draws its grid. The column count is not set here.
  auto& s = GameScr::st();
  Paint::paintFrame(s.popupX, s.popupY, s.popupW, s.popupH, g);
  // titles[0] would be read out of range on an empty list. The throw happens inside the guard call
  // through which workWindow runs the pages.
  if (titles.empty()) throw GameError("window without titles");
  GameScr::paintTitle(g, titles[0], titles.size() >= 2);
  s.xstart = s.popupX + 3;
  // The working slots of these pages start at popupY + 31 and are indexSize high, so the grid
  // begins three pixels below them.
  s.ystart = s.popupY + s.indexSize + 34;
  s.rows = rows;
}

// The last option of that template id, none without (or without an option list).
std::shared_ptr<ItemOption> lastOptionOf(const Item& item, int id) {
  const std::shared_ptr<ItemOptions> options = item.options;
  if (!options) return nullptr;
  std::shared_ptr<ItemOption> found;
  for (int i = 0; i < options->size(); ++i) {
    const std::shared_ptr<ItemOption> o = options->elementAt(i);
    if (o && o->optionTemplate && o->optionTemplate->id == id) found = o;
  }
  // The search does not stop at a match, so with two such options, params 50 and then 80, the one
  // with 80 is returned. optionOf would return the one with 50.
  return found;
}

// How a working window draws its grid of `rows` rows at (xstart, ystart) and the items in it.
struct GridStyle {
  // The defaults suit a plain item grid below working slots; each page changes only what differs.
  // stoneGrid reads all the fields, gridItems only unlocked, counts and paint.
  int backdrop = 0x000000;
  int margin = 1;  // the backdrop reaches that far past the cells on the top and left, 2 more
                   // on the right and bottom
  bool cellBackdrops = false;  // a backdrop square (s + 3) per cell in place of the grid's one
  int unlocked = kit::kUnlocked;
  // Focus level 1 belongs to the working slots above the grid, hence 2. A page without such slots
  // lowers it to 1.
  int focusFrom = 2;       // the lowest focus level at which the grid shows its focused place
  bool focusLast = false;  // the focus drawn over the items
  enum class Counts { none, middle, corner } counts = Counts::none;  // stack counts, where
  // The item at its cell's corner; its template's icon when unset.
  std::function<void(mGraphics&, Item&, int x, int y)> paint;
};

// The items of a grid at their places (row i / columns), each on its unlocked square.
void gridItems(mGraphics& g, const ItemArray& items, const GridStyle& style) {
  // Needs xstart, ystart, indexSize and columns to be set. The row count is not looked at: an item
  // beyond the last row is still drawn, below the grid.
  const auto& s = GameScr::st();
  const int size = s.indexSize, cols = s.columns;
  // The place is found by dividing by the column count, so zero must not get further, and a
  // negative count would turn into a huge unsigned number.
  if (cols <= 0) return;
  for (size_t i = 0; i < items.size(); ++i) {
    const std::shared_ptr<Item> it = items[i];
    if (!it) continue;
    // With 6 columns item 8 falls into column 2 of row 1. The product is formed in 64 bits and
    // narrowed only afterwards, so a long list cannot overflow an int on the way.
    const int64_t x = s.xstart + static_cast<int64_t>(i % static_cast<size_t>(cols)) * size;
    const int64_t y = s.ystart + static_cast<int64_t>(i / static_cast<size_t>(cols)) * size;
    const int cx = static_cast<int>(x), cy = static_cast<int>(y);
    if (!it->isLock) {
      g.setColor(style.unlocked);
      // Lies inside the cell's lines, so that an outline drawn earlier is not painted over.
      g.fillRect(cx + 1, cy + 1, size - 1, size - 1);
    }
    // A style's own painter replaces the icon altogether. Without one, an item that has no
    // template shows only its square, or nothing when it is locked.
    if (style.paint)
      style.paint(g, *it, cx, cy);
    else if (it->template_)
      SmallImage::drawSmallImage(g, it->template_->iconID, cx + size / 2, cy + size / 2, 0,
                                 Graphics::kCentre);
    // A single item carries no number.
    if (style.counts == GridStyle::Counts::none || it->quantity < 2) continue;
    const mFont& digits = mFont::number_yellow();
    // In the middle style the digits end 12 pixels right of the cell's centre and start 5 below
    // it; in the corner style they end at the cell's right edge and stand on its bottom edge.
    if (style.counts == GridStyle::Counts::middle)
      digits.drawString(g, std::to_string(it->quantity), cx + size / 2 + 12, cy + size / 2 + 5,
                        mFont::kAlignRight);
    else
      digits.drawString(g, std::to_string(it->quantity), cx + size, cy + size - digits.fontHeight,
                        mFont::kAlignRight);
  }
}

// The grid: backdrop, empty cells, focus and the items.
void stoneGrid(mGraphics& g, const ItemArray& items, const GridStyle& style) {
  // Position, rows and columns come from the shared state, the look from the style. The caller
  // must have set the origin and the rows for this page, usually through workPage.
  auto& s = GameScr::st();
  const int size = s.indexSize, cols = s.columns, m = style.margin;
  if (!style.cellBackdrops) {
    g.setColor(style.backdrop);
    // With 6 columns of 28, margin 1 gives a width of 171 from one pixel left of the cells, and
    // margin 0 gives 169 from their edge.
    g.fillRect(s.xstart - m, s.ystart - m, cols * size + 1 + 2 * m, s.rows * size + 1 + 2 * m);
  }
  for (int r = 0; r < s.rows; ++r)
    for (int c = 0; c < cols; ++c) {
      const int x = s.xstart + c * size, y = s.ystart + r * size;
      if (style.cellBackdrops) {
        g.setColor(style.backdrop);
        // The square is three larger than its cell and reaches into the neighbours to the right
        // and below; those are drawn later and cover the overlap.
        g.fillRect(x, y, size + 3, size + 3);
      }
      SmallImage::drawSmallImage(g, kit::kSlotFrame, x + size / 2, y + size / 2, 0,
                                 Graphics::kCentre);
      outline(g, kit::kLineColor, x, y);
    }
  // Without columns there is nothing to focus, and the division in the focus step would be by
  // zero.
  if (cols <= 0) return;
  // Place 8 with 6 columns outlines column 2 of row 1. A negative selection means no place, while
  // an upper end is not tested here.
  const auto focus = [&] {
    if (s.indexTitle >= style.focusFrom && s.indexSelect >= 0)
      outline(g, kit::kSelected, s.xstart + s.indexSelect % cols * size,
              s.ystart + s.indexSelect / cols * size);
  };
  // Drawn before the items, the outline can be covered by an icon that reaches the cell's edge;
  // focusLast keeps it on top instead.
  if (!style.focusLast) focus();
  gridItems(g, items, style);
  if (style.focusLast) focus();
}

// The upgrade chance and prices of an item, none when a table has no entry for its level or
// its need is not positive (or the item is of no upgradable kind).
struct UpgradeTerms {
  // gold stays 0 for an ordinary upgrade, so the gold line then asks for 0.
  int64_t kin = 0, gold = 0, percent = 0;
};
std::optional<UpgradeTerms> upgradeTerms(const Item& item, const ItemArray& stones, bool careful) {
  const auto t = upgrade::equipmentTerms(GameScr::st(), item, stones, careful);
  // The gold price is required only for the careful upgrade; an ordinary one has terms without it.
  if (!t.percent || !t.cost || !t.cap || (careful && !t.gold)) return std::nullopt;
  UpgradeTerms terms;
  terms.percent = std::min(*t.percent, *t.cap);
  if (careful) {
    // The cap is applied before the raise, so the result may exceed it: a chance of 80 under a cap
    // of 45 becomes 45, then 67.5, cut to 67.
    terms.percent = static_cast<int64_t>(static_cast<double>(terms.percent) * 1.5);
    terms.gold = *t.gold;
  }
  terms.kin = *t.cost;
  return terms;
}

}  // namespace

// Draws the current frame of the running effect around (cx, cy), moved by the frame's own dx and
// dy. It changes nothing; updateUpEffect moves the frames on, so painting twice in a tick does no
// harm.
void GameScr::paintUpEffect(mGraphics& g, int cx, int cy) {
  const auto& s = st();
  const std::shared_ptr<EffectCharPaint> eff = s.effUpok;
  if (!eff) return;
  // A missing frame draws nothing, which leaves the end of the effect to updateUpEffect.
  const auto frame = kit::slot(eff->arrEfInfo, s.indexEff);
  if (frame)
    SmallImage::drawSmallImage(g, frame->idImg, cx + frame->dx, cy + frame->dy, 0,
                               Graphics::kCentre);
}

void GameScr::updateUpEffect() {
  auto& s = st();
  const std::shared_ptr<EffectCharPaint> eff = s.effUpok;
  if (!eff) return;
  // One frame lasts two ticks, so an effect of six frames is over after about twelve.
  if (GameCanvas::st().gameTick % 2 == 0) ++s.indexEff;
  // Past the last frame, or with an index below zero, the effect is dropped and the index returns
  // to 0, so the next effect starts at its first frame.
  if (s.indexEff >= static_cast<int64_t>(eff->arrEfInfo.size()) || s.indexEff < 0) {
    s.indexEff = 0;
    s.effUpok.reset();
  }
}

// --- The upgrade and breakthrough windows ---

// What tells the upgrade page from the breakthrough page.
struct UpgradePage {
  // Both pointers are borrowed: what they point to must live until upgradeBody returns.
  const std::string* title;
  const std::vector<std::string>* hints;
  // Chooses which highest level counts, getUpMax for the upgrade page and getUpMaxMenhCach for the
  // breakthrough page.
  int (Item::*upMax)() const;
  // The price and chance lines of an item below its highest level.
  std::function<void(mGraphics&, const Item&, const ItemArray&, int x, int top)> lines;
  bool counts;  // stacks in the grid show their quantity
};

// Paints what the two pages share: the item on the left, the same item one level higher on the
// right, the stones below and the text under them. The page supplies the title, the hints, the
// level limit and the price lines.
void GameScr::upgradeBody(mGraphics& g, const UpgradePage& page) {
  auto& s = st();
  const int X = s.popupX, Y = s.popupY, W = s.popupW, size = s.indexSize;
  // Must be set before T is worked out and before stoneGrid runs, since both read it.
  s.rows = 3;
  Paint::paintFrame(X, Y, W, s.popupH, g);
  paintTitle(g, *page.title, true);
  s.xstart = X + 3;
  s.ystart = Y + size + 34;
  const std::shared_ptr<Item> item = s.itemUpGrade;
  const mFont& yellow = mFont::tahoma_7_yellow();
  const int itemX = X + 45, previewX = X + 100, slotY = Y + 31;
  if (item) {
    paintItem(g, *item, itemX, slotY, 0, 0);
    outline(g, kit::kLineColor, itemX, slotY);
    yellow.drawString(g, "(+" + std::to_string(item->upgrade) + ")", X + 40, slotY + size / 2 - 5,
                      mFont::kAlignRight);
  } else {
    emptySlot(g, itemX, slotY);
  }
  SmallImage::drawSmallImage(g, kArrow, X + 88, s.ystart - 15, 0, Graphics::kCentre);
  // The test for an item comes first, so the limit is never asked of a null pointer.
  const bool atMax = item && item->upgrade == ((*item).*page.upMax)();
  // An item at its highest level has no next level to preview, so the right slot is empty just as
  // it is without an item.
  if (!item || atMax) {
    emptySlot(g, previewX, slotY);
  } else {
    paintItem(g, *item, previewX, slotY, 1, 0);
    outline(g, kit::kLineColor, previewX, slotY);
    // Widened before adding 1, so the largest int cannot overflow.
    yellow.drawString(g, "(+" + std::to_string(static_cast<int64_t>(item->upgrade) + 1) + ")",
                      previewX + size + 10, slotY + size / 2 - 5, mFont::kAlignLeft);
  }
  // At focus level 1 selection 0 is the item and 1 the preview; other values outline neither slot.
  if (s.indexTitle == 1 && (s.indexSelect == 0 || s.indexSelect == 1))
    outline(g, kit::kSelected, s.indexSelect == 0 ? itemX : previewX, slotY);
  // T is the grid's bottom edge. The text is drawn before the grid, whose backdrop reaches two
  // pixels below T; the lines start at T + 5 and so stay uncovered.
  const int T = s.ystart + s.rows * size;
  const ItemArray stones = s.arrItemUpGrade;
  const auto hint = [&](int i) { return std::string(kit::line(kit::slot(*page.hints, i))); };
  if (!item) {
    // The first three hints explain an empty window; the fourth is used below for an item already
    // at its highest level.
    for (int i = 0; i < 3; ++i)
      mFont::tahoma_7_white().drawString(g, hint(i), s.xstart, T + 5 + 12 * i, mFont::kAlignLeft);
  } else if (atMax) {
    if (GameCanvas::st().isTouchControlLargeScreen)
      yellow.drawString(g, hint(3), X + 7, T + 5, mFont::kAlignLeft);
    else
      yellow.drawString(g, hint(3), X + W / 2, T + 5, mFont::kAlignCentre);
  } else {
    page.lines(g, *item, stones, s.xstart, T);
  }
  GridStyle style;
  if (page.counts) style.counts = GridStyle::Counts::middle;
  stoneGrid(g, stones, style);
  // Comes last so that the effect lies over the item it plays on.
  paintUpEffect(g, itemX + size / 2 + 1, slotY + size / 2 + 9);
}

void GameScr::paintUpGrade(mGraphics& g) {
  auto& s = st();
  if (!s.isPaintUpGrade) return;
  kit::note("paintUpGrade");
  const auto& t = mResources::t();
  if (s.indexMenu == 1) paintBag(g, t.upgradeTabs);
  if (s.indexMenu != 0) return;
  guard("GameScr.paintUpGrade", [&] {
    // upgradeBody gets only a pointer to the title, so the string needs a local that outlives the
    // call.
    const std::string title = kit::slot(t.upgradeTabs, 0);
    upgradeBody(
        g,
        {&title, &t.upgradeHints, &Item::getUpMax,
         [&](mGraphics& gg, const Item& item, const ItemArray& stones, int x, int T) {
           const auto terms = upgradeTerms(item, stones, s.isGoldUpgrade);
           // Without terms the text area stays blank rather than showing a price of zero.
           if (!terms) return;
           const Char& me = Char::gI();
           const mFont& yellow = mFont::tahoma_7_yellow();
           // The kin price may be met from both balances, xu and yen, so it turns red only when it
           // exceeds their sum. Gold is compared with luong alone.
           const mFont& kin = terms->kin > me.xu + me.yen ? mFont::tahoma_7_red() : yellow;
           kin.drawString(gg, TarnuUtil::replace(t.needKinLine, "#", kit::money(terms->kin)), x,
                          T + 5, mFont::kAlignLeft);
           const mFont& gold = terms->gold > me.luong ? mFont::tahoma_7_red() : yellow;
           gold.drawString(gg, TarnuUtil::replace(t.needGoldLine, "#", std::to_string(terms->gold)),
                           x, T + 17, mFont::kAlignLeft);
           yellow.drawString(gg, t.successRateLabel + ": " + std::to_string(terms->percent) + "%",
                             x, T + 29, mFont::kAlignLeft);
         },
         false});
  });
}

// The list serves twice: its first entry is the page's title, and the whole list goes to the bag
// on tab 1.
const std::vector<std::string> GameScr::kDotPhaTitles = {"Mệnh cách", "Hành trang"};

void GameScr::paintDotPha(mGraphics& g) {
  auto& s = st();
  if (!s.isPaintDotPha) return;
  kit::note("paintDotPha");
  const auto& t = mResources::t();
  if (s.indexMenu == 1) paintBag(g, kDotPhaTitles);
  if (s.indexMenu != 0) return;
  guard("GameScr.paintDotPha", [&] {
    upgradeBody(g, {&kDotPhaTitles[0], &t.textDotPha, &Item::getUpMaxMenhCach,
                    [&](mGraphics& gg, const Item& item, const ItemArray& stones, int x, int T) {
                      const int64_t L = item.upgrade;
                      const auto terms = upgrade::destinyTerms(s, item, stones);
                      const auto price = terms.price, cap = terms.cap, colour = terms.cost;
                      // All three terms are optional, and if one is absent neither the price nor
                      // the chance is drawn.
                      if (!price || !cap || !colour) return;
                      const Char& me = Char::gI();
                      const mFont& yellow = mFont::tahoma_7_yellow();
                      const mFont& line = *colour > me.xu + me.yen ? mFont::tahoma_7_red() : yellow;
                      line.drawString(gg,
                                      TarnuUtil::replace(t.needCoinsLine, "#", kit::money(*price)),
                                      x, T + 5, mFont::kAlignLeft);
                      // Each level needs ten times the next level's number in gems: at level 2, 15
                      // gems of 30 give 50 percent. The fraction is cut off and the cap applied
                      // afterwards.
                      const float percent = static_cast<float>(terms.gems) /
                                            static_cast<float>((L + 1) * 10) * 100.0f;
                      const int64_t shown = std::min(static_cast<int64_t>(percent), *cap);
                      yellow.drawString(gg, t.successRateLabel + ": " + std::to_string(shown) + "%",
                                        x, T + 29, mFont::kAlignLeft);
                    },
                    true});
  });
}

// --- The split, transfer and refine windows ---

void GameScr::paintSplit(mGraphics& g) {
  // Split, transfer and refine share workSlotPage and differ here only in flag, name and titles.
  workWindow(g, st().isPaintSplit, "paintSplit", mResources::t().splitTabs, &GameScr::workSlotPage);
}
void GameScr::paintDichChuyen(mGraphics& g) {
  workWindow(g, st().isPaintDichChuyen, "paintDichChuyen", mResources::t().transferTabs,
             &GameScr::workSlotPage);
}
void GameScr::paintTinhLuyen(mGraphics& g) {
  workWindow(g, st().isPaintTinhLuyen, "paintTinhLuyen", mResources::t().refineTabs,
             &GameScr::workSlotPage);
}

// The common entry of the working windows: a closed window returns at once, tab 1 shows the bag,
// tab 0 the page body, and other tabs draw nothing. The body is a member pointer called on this
// object, run through guard under the window's name; the bag is painted outside it.
void GameScr::workWindow(mGraphics& g, bool open, const char* name,
                         const std::vector<std::string>& titles, WorkBody body) {
  if (!open) return;
  kit::note(name);
  const int tab = st().indexMenu;
  if (tab == 1) paintBag(g, titles);
  if (tab == 0) guard(name, [&] { (this->*body)(g, titles); });
}

// One item slot above a grid of four rows, shown for the split, transfer and refine windows. Only
// the refine window goes on to the text below the grid.
void GameScr::workSlotPage(mGraphics& g, const std::vector<std::string>& titles) {
  auto& s = st();
  const auto& t = mResources::t();
  const int X = s.popupX, Y = s.popupY, size = s.indexSize;
  workPage(g, titles, 4);
  const int slotX = X + 74, slotY = Y + 31;
  const std::shared_ptr<Item> item = s.itemSplit;
  if (item) {
    paintItem(g, *item, slotX, slotY, 0, 0);
    outline(g, kit::kLineColor, slotX, slotY);
  } else {
    emptySlot(g, slotX, slotY);
  }
  GridStyle style;
  style.backdrop = kit::kBackdrop;
  stoneGrid(g, s.arrItemSplit, style);
  if (s.indexTitle == 1) outline(g, kit::kSelected, slotX, slotY);
  paintUpEffect(g, slotX + size / 2, slotY + size / 2);
  // The split and transfer pages end here, and so does the refine page while its slot is empty.
  if (!s.isPaintTinhLuyen || !item) return;
  const int x = s.xstart + 1, y = s.ystart;
  const mFont& yellow = mFont::tahoma_7_yellow();
  const std::shared_ptr<ItemOption> refine = optionOf(*item, kRefineOption);
  if (!refine) {
    // The text offsets are fixed numbers, not derived from indexSize: with cells of 28 the four
    // rows end at y + 112, just above them.
    mFont::tahoma_7_red().drawString(g, t.notRefinableNotice, x, y + 120, mFont::kAlignLeft);
    return;
  }
  // The param is the present level, and the line shows the level aimed at: param 3 prints 4.
  const int64_t L = refine->param;
  yellow.drawString(g, t.refineLevelLabel + ": " + TarnuUtil::numberToString(std::to_string(L + 1)),
                    x, y + 114, mFont::kAlignLeft);
  // Keeps the index inside kRefine. Outside it the level line above stands alone, without chance
  // or price.
  if (L < 0 || L > 8) return;
  const RefineStep& r = kRefine[L];
  yellow.drawString(g, t.successPrefix + std::to_string(r.percent) + "%)", s.xstart + 70, y + 114,
                    mFont::kAlignLeft);
  yellow.drawString(g,
                    t.needLabel + ": " + TarnuUtil::numberToString(std::to_string(r.kin)) + " " +
                        t.YEN + ", " + std::to_string(r.essences) + " " +
                        kit::slot(t.essenceNames, r.name),
                    x, y + 126, mFont::kAlignLeft);
}

// --- The stone training and essence windows ---

void GameScr::paintUpPearl(mGraphics& g) {
  // Stone training and essence training share stoneTrainPage, which tells them apart by
  // isPaintUpPearl.
  workWindow(g, st().isPaintUpPearl, "paintUpPearl", mResources::t().stoneTrainTabs,
             &GameScr::stoneTrainPage);
}
void GameScr::paintLuyenThach(mGraphics& g) {
  workWindow(g, st().isPaintLuyenThach, "paintLuyenThach", mResources::t().essenceTrainTabs,
             &GameScr::stoneTrainPage);
}

namespace {

// The stone training lines for at least two stones; false when the tables cannot price them.
bool trainingLines(mGraphics& g, const ItemArray& stones, int x, int T) {
  const auto& s = GameScr::st();
  const auto& t = mResources::t();
  const auto& crystals = s.crystals;
  const int64_t n = static_cast<int64_t>(crystals.size());
  // The search below may fall back to j = n - 2 and then reads entry j + 1, which takes at least
  // two table entries.
  if (n < 2) return false;
  int64_t value = 0;
  bool locked = false;
  for (size_t i = 0; i < stones.size(); ++i) {
    const std::shared_ptr<Item> it = stones[i];
    if (!it) continue;
    // A stone is worth the table entry at its template id; an id without an entry adds nothing.
    if (it->template_) value += entry(crystals, it->template_->id).value_or(0);
    locked = locked || it->isLock;
  }
  int64_t k = 0;
  if (value >= 1) {
    k = -1;
    // Finds the highest entry that the stones' sum exceeds. With a table of 1, 4, 16, 64 and two
    // stones worth 4, the sum 8 gives k = 1. A sum of exactly 4 gives k = 0, as the test is
    // strict. A positive sum above no entry leaves -1.
    for (int64_t i = n - 1; i >= 0; --i)
      if (value > crystals[static_cast<size_t>(i)]) {
        k = i;
        break;
      }
  }
  // The last entry has no successor, so a sum beyond it is held to the step before; entry j + 1
  // then always lies inside crystals.
  const int64_t j = k < n - 1 ? k : n - 2;
  const auto price = entry(s.coinUpCrystals, j + 1);
  const auto need = entry(crystals, j + 1);
  // Also keeps the division below from being by zero. Nothing has been drawn up to here, so on
  // false the caller can use the same space for the hints.
  if (!price || !need || *need <= 0) return false;
  const Char& me = Char::gI();
  const mFont& yellow = mFont::tahoma_7_yellow();
  const bool coin = s.isCoinUpPearl;
  // For the sum 8 above, j is 1 and the line names level 3. The lock word is added when the price
  // is not paid in coins alone, or when one of the stones is locked.
  yellow.drawString(g,
                    t.trainToLevelPrefix + " " + std::to_string(j + 2) + " " +
                        (!coin || locked ? t.lockWord : std::string()),
                    x, T + 9, mFont::kAlignLeft);
  // In coin mode only xu counts; otherwise xu and yen count together.
  const int64_t money = coin ? me.xu : me.xu + me.yen;
  const mFont& line = *price > money ? mFont::tahoma_7_red() : yellow;
  line.drawString(
      g, TarnuUtil::replace(coin ? t.needCoinsLine : t.needKinLine, "#", kit::money(*price)), x,
      T + 21, mFont::kAlignLeft);
  // Multiplied before dividing so the fraction is not lost too early: 8 * 100 / 16 shows 50.
  yellow.drawString(g, t.successRateLabel + ": " + std::to_string(value * 100 / *need) + "%", x,
                    T + 33, mFont::kAlignLeft);
  return true;
}

}  // namespace

// Paints stones, text and effect for both training windows. It sets up its own frame instead of
// using workPage, because no working slot stands above the grid, which therefore starts higher, at
// popupY + 32.
void GameScr::stoneTrainPage(mGraphics& g, const std::vector<std::string>& titles) {
  auto& s = st();
  const auto& t = mResources::t();
  resetTranslate(g);
  Paint::paintFrame(s.popupX, s.popupY, s.popupW, s.popupH, g);
  if (titles.empty()) throw GameError("window without titles");
  paintTitle(g, titles[0], titles.size() >= 2);
  s.xstart = s.popupX + 3;
  s.ystart = s.popupY + 32;
  s.rows = 4;
  const int x = s.xstart + 3, T = s.ystart + s.rows * s.indexSize;
  // A copy of the list: the count, the price lines and the grid all work on the same stones.
  const ItemArray stones = s.arrItemUpPeal;
  const mFont& white = mFont::tahoma_7_white();
  if (s.isPaintUpPearl) {
    int count = 0;
    for (size_t i = 0; i < stones.size(); ++i) count += stones[i] ? 1 : 0;
    // The order matters: trainingLines runs only with two or more stones, and the hints are drawn
    // when it is skipped or returns false.
    if (count < 2 || !trainingLines(g, stones, x, T)) {
      // Coin mode leaves out the first hint and moves the others up, so hint 1 is drawn at T + 5
      // instead of T + 17.
      const int first = s.isCoinUpPearl ? 1 : 0;
      for (int i = first; i < 3; ++i)
        white.drawString(g, kit::line(kit::slot(t.stoneTrainHints, i)), x, T + 5 + 12 * (i - first),
                         mFont::kAlignLeft);
    }
  } else {
    for (int i = 0; i < 3; ++i)
      white.drawString(g, kit::line(kit::slot(t.essenceTrainHints, i)), x, T + 9 + 12 * i,
                       mFont::kAlignLeft);
  }
  GridStyle style;
  style.margin = 0;
  style.unlocked = 0x455555;
  // The stones themselves take focus level 1 here, as there are no slots above them.
  style.focusFrom = 1;
  stoneGrid(g, stones, style);
  // Plays over the grid's first cell.
  paintUpEffect(g, s.xstart + s.indexSize / 2 + 1, s.ystart + s.indexSize / 2 + 9);
}

// --- The conversion window ---

void GameScr::paintConvert(mGraphics& g) {
  workWindow(g, st().isPaintConvert, "paintConvert", mResources::t().convertTabs,
             &GameScr::convertPage);
}

// Places 0 and 1 of arrItemConvert are the item giving its level and the item receiving it; place
// 2 is shown in the grid below.
void GameScr::convertPage(mGraphics& g, const std::vector<std::string>& titles) {
  auto& s = st();
  const auto& t = mResources::t();
  const int X = s.popupX, Y = s.popupY, size = s.indexSize;
  workPage(g, titles, 3);
  const int fromX = X + 45, toX = X + 100, slotY = Y + 31, labelY = slotY + size / 2 - 5;
  const std::shared_ptr<Item> from = kit::slot(s.arrItemConvert, 0);
  const std::shared_ptr<Item> to = kit::slot(s.arrItemConvert, 1);
  const mFont& yellow = mFont::tahoma_7_yellow();
  if (from) {
    paintItem(g, *from, fromX, slotY, 0, 0);
    outline(g, kit::kLineColor, fromX, slotY);
    yellow.drawString(g, "(+" + std::to_string(from->upgrade) + ")", X + 40, labelY,
                      mFont::kAlignRight);
  } else {
    emptySlot(g, fromX, slotY);
  }
  SmallImage::drawSmallImage(g, kArrow, X + 88, s.ystart - 15, 0, Graphics::kCentre);
  if (to) {
    // The result as the conversion would leave it, made anew every frame.
    const std::shared_ptr<Item> preview = to->clone();
    // The level passes on only between items of the same type and never to one of a lower level: a
    // +8 item of level 30 shows (+8) on a target of level 40, while a target of level 20 keeps its
    // own number.
    if (from && from->template_ && to->template_ && from->template_->type == to->template_->type &&
        to->template_->level >= from->template_->level)
      preview->upgrade = from->upgrade;
    paintItem(g, *preview, toX, slotY, 0, 0);
    outline(g, kit::kLineColor, toX, slotY);
    yellow.drawString(g, "(+" + std::to_string(preview->upgrade) + ")", toX + size + 10, labelY,
                      mFont::kAlignLeft);
  } else {
    emptySlot(g, toX, slotY);
  }
  if (s.indexTitle == 1 && (s.indexSelect == 0 || s.indexSelect == 1))
    outline(g, kit::kSelected, s.indexSelect == 0 ? fromX : toX, slotY);
  GridStyle style;
  style.focusLast = true;
  // A list of one, so the item from place 2 appears in the first cell whatever its index in
  // arrItemConvert. The temporary list lives until the call ends.
  stoneGrid(g, {kit::slot(s.arrItemConvert, 2)}, style);
  const mFont& white = mFont::tahoma_7_white();
  const int T = s.ystart + 3 * size;
  white.drawString(g, "- " + std::string(kit::line(kit::slot(t.convertHints, 0))), s.xstart, T + 10,
                   mFont::kAlignLeft);
  // Continues the hint above, so it is indented by two spaces instead of starting with a dash.
  white.drawString(g, "  " + std::string(kit::line(kit::slot(t.convertHints, 1))), s.xstart, T + 22,
                   mFont::kAlignLeft);
  white.drawString(g, "- " + std::string(kit::line(kit::slot(t.convertHints, 2))), s.xstart, T + 34,
                   mFont::kAlignLeft);
}

// --- The gem leveling and socketing windows ---

void GameScr::paintLuyenNgoc(mGraphics& g) {
  workWindow(g, st().isPaintLuyenNgoc, "paintLuyenNgoc", mResources::t().gemLevelTabs,
             &GameScr::gemLevelPage);
}

// The gem to be raised stands in the slot with an experience bar beside it, and the gems to be
// used up fill the grid. The bar shows the stored experience in bright green and, after it, what
// the grid would add in a darker one.
void GameScr::gemLevelPage(mGraphics& g, const std::vector<std::string>& titles) {
  auto& s = st();
  const int X = s.popupX, Y = s.popupY;
  workPage(g, titles, 4);
  const int gemX = X + 74, gemY = Y + 31;
  const ItemArray feed = s.arrItemSplit;
  // The experience a gem of that level needs for the next (column 0) or gives (column 1).
  const auto exp = [&](int64_t level, int column) -> std::optional<int64_t> {
    // Levels outside the table give no value, so the callers decide what that means: no
    // contribution for a fed gem, no bar for the main one.
    if (level < 0 || level >= static_cast<int64_t>(gemRefineTable.size())) return std::nullopt;
    return gemRefineTable[static_cast<size_t>(level)][static_cast<size_t>(column)];
  };
  if (const std::shared_ptr<Item> gem = s.itemSplit) {
    paintItem(g, *gem, gemX, gemY, 0, 0);
    const std::shared_ptr<ItemOption> held = lastOptionOf(*gem, kGemExpOption);
    // A gem without the option has gathered nothing yet.
    const int64_t current = held ? held->param : 0;
    int64_t added = 0;
    // Each gem in the grid adds the experience its own level gives; the main gem's level plays no
    // part in it.
    for (size_t i = 0; i < feed.size(); ++i)
      if (const std::shared_ptr<Item> it = feed[i]) added += exp(it->upgrade, 1).value_or(0);
    constexpr int kBarW = 60, kBarH = 5;
    const int barX = X + 109, barY = Y + 51;
    g.setColor(0x000000);
    g.fillRect(barX, barY, kBarW, kBarH);
    std::string text = std::to_string(current + added);
    // Without a positive need (level 0, past the table) the bar stays empty and shows no need.
    if (const auto need = exp(gem->upgrade, 0); need && *need > 0) {
      // With a need of 200, 50 stored and 100 added give 15 and 30 of the 60 pixels.
      const int64_t w1 = std::clamp<int64_t>(current * kBarW / *need, 0, kBarW);
      // The second part may take only what the first leaves: 150 stored use 45 pixels, so 100
      // added get 15 and not 30. As w1 is at most kBarW, the upper limit cannot fall below zero.
      const int64_t w2 = std::clamp<int64_t>(added * kBarW / *need, 0, kBarW - w1);
      g.setColor(0x00FF00);
      g.fillRect(barX, barY, static_cast<int>(w1), kBarH);
      g.setColor(0x069226);
      g.fillRect(barX + static_cast<int>(w1), barY, static_cast<int>(w2), kBarH);
      text += "/" + std::to_string(*need);
    }
    mFont::tahoma_7_yellow().drawString(g, text, X + 139, Y + 36, mFont::kAlignCentre);
    outline(g, kit::kLineColor, gemX, gemY);
  } else {
    emptySlot(g, gemX, gemY);
  }
  GridStyle style;
  style.backdrop = kit::kBackdrop;
  style.focusLast = true;
  style.counts = GridStyle::Counts::corner;
  // Draws whole items through paintItem, hence the captured this; the style is used only during
  // the call below.
  style.paint = [this](mGraphics& gg, Item& it, int x, int y) { paintItem(gg, it, x, y, 0, 0); };
  stoneGrid(g, feed, style);
  if (s.indexTitle == 1) outline(g, kit::kSelected, gemX, gemY);
}

void GameScr::paintSocket(mGraphics& g) {
  workWindow(g, st().isPaintSocket, "paintSocket", mResources::t().socketTabs,
             &GameScr::socketPage);
}

void GameScr::socketPage(mGraphics& g, const std::vector<std::string>& titles) {
  auto& s = st();
  const auto& t = mResources::t();
  const int X = s.popupX, Y = s.popupY, size = s.indexSize;
  workPage(g, titles, 3);
  // The placement puts the gem into itemSplit (slot A, whose level and price count) and the
  // equipment into itemUpGrade (slot B).
  const int gemX = X + 45, equipmentX = X + 100, slotY = Y + 31;
  const std::shared_ptr<Item> gem = s.itemSplit, equipment = s.itemUpGrade;
  const auto slot = [&](const std::shared_ptr<Item>& item, int x) {
    if (item)
      paintItem(g, *item, x, slotY, 0, 0);
    else
      emptySlot(g, x, slotY);
  };
  slot(gem, gemX);
  outline(g, kit::kLineColor, gemX, slotY);
  slot(equipment, equipmentX);
  outline(g, kit::kLineColor, gemX, slotY);
  outline(g, kit::kLineColor, equipmentX, slotY);
  mFont::tahoma_7b_yellow().drawString(g, "+", gemX + size + 15, slotY + size / 2 - 5,
                                       mFont::kAlignCentre);
  if (s.indexTitle == 1 && (s.indexSelect == 0 || s.indexSelect == 1))
    outline(g, kit::kSelected, s.indexSelect == 0 ? gemX : equipmentX, slotY);
  GridStyle style;
  style.backdrop = kit::kBackdrop;
  // Each cell gets its own square here, so the one backdrop behind the whole grid is not drawn.
  style.cellBackdrops = true;
  const ItemArray stones = s.arrItemUpGrade;
  stoneGrid(g, stones, style);
  const int T = s.ystart + 3 * size;
  if (gem && equipment) {
    // The price comes with the details, asked for by the window upkeep (updateOpenWindows).
    const std::shared_ptr<ItemOption> price = lastOptionOf(*gem, kSocketPriceOption);
    // Until the gem carries the price option, the line shows a price of 0.
    const int64_t kin = price ? price->param : 0;
    const int64_t L = gem->upgrade;
    // The need and the cap are both read at the gem's level; the equipment's level does not enter.
    const auto need = entry(s.upWeapon, L), cap = entry(s.maxPercents, L);
    if (need && *need > 0 && cap) {
      // With a need of 200, stones worth 90 give 45 percent, and a cap of 40 lowers that to 40.
      int64_t chance = std::min(upgrade::stoneValue(s, stones) * 100 / *need, *cap);
      // Raised after the cap, as in upgradeTerms, so 40 becomes 60 even under a cap of 40.
      if (s.isGoldUpgrade) chance = static_cast<int64_t>(static_cast<double>(chance) * 1.5);
      const Char& me = Char::gI();
      const mFont& yellow = mFont::tahoma_7_yellow();
      const mFont& line = kin > me.xu + me.yen ? mFont::tahoma_7_red() : yellow;
      line.drawString(g, TarnuUtil::replace(t.needKinLine, "#", kit::money(kin)), s.xstart, T + 5,
                      mFont::kAlignLeft);
      yellow.drawString(g, t.successRateLabel + ": " + std::to_string(chance) + "%", s.xstart,
                        T + 17, mFont::kAlignLeft);
    }
  } else {
    // The hints stay until both slots are filled, since the price and chance need the pair.
    for (int i = 0; i < 2; ++i)
      mFont::tahoma_7_white().drawString(g, kit::line(kit::slot(t.socketHints, i)), s.xstart,
                                         T + 5 + 12 * i, mFont::kAlignLeft);
  }
  // Plays over the equipment, not over the gem.
  paintUpEffect(g, equipmentX + size / 2 + 1, slotY + size / 2 + 9);
}

// --- The crafting and hand-in windows ---

void GameScr::paintKhamNgoc(mGraphics& g) {
  workWindow(g, st().isPaintKhamNgoc, "paintKhamNgoc", mResources::t().craftTabs,
             &GameScr::craftPage);
}

// Draws the craft slots at the places stored in gemSlotX and gemSlotY rather than in a regular
// grid. The two arrays must be equally long: the loop takes its count from the first and uses it
// for both.
void GameScr::craftPage(mGraphics& g, const std::vector<std::string>& titles) {
  auto& s = st();
  const int X = s.popupX, Y = s.popupY, size = s.indexSize;
  workPage(g, titles, 4);
  for (size_t i = 0; i < gemSlotX.size(); ++i) {
    const int x = gemSlotX[i], y = gemSlotY[i];
    g.setColor(kit::kBackdrop);
    g.fillRect(x - 1, y - 1, size + 3, size + 3);
    outline(g, kit::kLineColor, x, y);
    SmallImage::drawSmallImage(g, kit::kSlotFrame, x + size / 2, y + size / 2, 0,
                               Graphics::kCentre);
  }
  // Deliberate: the chosen items lie over the window and the slots, with no grid of their own.
  GridStyle style;
  style.counts = GridStyle::Counts::corner;
  style.paint = [this](mGraphics& gg, Item& it, int x, int y) { paintItem(gg, it, x, y, 0, 0); };
  // Calls gridItems directly, so no cells or backdrop are drawn over the slots. The places come
  // from the origin workPage stored and from the column count.
  gridItems(g, s.arrItemSplit, style);
  // A gemSlot below zero or past the last slot marks none; the test also protects the two array
  // reads.
  if (gemSlot >= 0 && gemSlot < static_cast<int>(gemSlotX.size()))
    outline(g, kit::kSelected, gemSlotX[static_cast<size_t>(gemSlot)],
            gemSlotY[static_cast<size_t>(gemSlot)]);
  if (s.indexTitle == 1) outline(g, kit::kSelected, X + 74, Y + 31);
}

void GameScr::paintDelivery(mGraphics& g) {
  workWindow(g, st().isPaintDelivery, "paintDelivery", mResources::t().handInTabs,
             &GameScr::handInPage);
}

// Unlike the other pages this one scrolls: it uses the common item frame and draws only the items
// in the visible rows.
void GameScr::handInPage(mGraphics& g, const std::vector<std::string>& titles) {
  auto& s = st();
  const int size = s.indexSize;
  resetTranslate(g);
  paintItemFrame(g, titles, 1);
  const ItemArray items = s.arrItemSplit;
  const int64_t n = static_cast<int64_t>(items.size());
  // Up to 30 items take the fixed number of shown rows. From 31 on the rows are counted and
  // rounded up: with 6 columns 32 items need 5 full rows and one more, so 6.
  kit::gridScroll(g, n < 31 ? kit::kGridRowsShown
                            : n / kit::kGridColumns + (n % kit::kGridColumns != 0 ? 1 : 0));
  const kit::RowSpan span = kit::gridRowsInView();
  // span.end is the row after the last one in view, and the smaller of it and n stops a partly
  // filled last row at its final item.
  for (int64_t i = span.first * kit::kGridColumns; i < std::min(n, span.end * kit::kGridColumns);
       ++i) {
    const std::shared_ptr<Item> item = items[static_cast<size_t>(i)];
    if (!item) continue;
    const kit::Cell cell = kit::cellAt(i, span);
    const int cx = cell.x + size / 2, cy = cell.y + size / 2;
    if (!item->isLock) {
      g.setColor(kit::kUnlocked);
      g.fillRect(cell.x + 1, cell.y + 1, size - 1, size - 1);
      // The fill has covered the middle of the cell, so the slot frame is drawn over it before the
      // icon.
      SmallImage::drawSmallImage(g, kit::kSlotFrame, cx, cy, 0, Graphics::kCentre);
    }
    if (item->template_)
      SmallImage::drawSmallImage(g, item->template_->iconID, cx, cy, 0, Graphics::kCentre);
  }
  // Comes after the items so that no icon hides the selection.
  kit::gridSelection(g);
}

}  // namespace qel
