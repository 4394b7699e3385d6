// The shop grids (the four medicine and food shops and the shops by item kind), the online
// shop, the box, the gem service windows, the consignment sale and auction windows, and the list
// counter under the list windows.
#include <algorithm>
#include <climits>

#include "host/GameCanvas.h"
#include "platform/Clock.h"
#include "platform/GameError.h"
#include "platform/TarnuUtil.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "screen/GameScr_paint_kit.h"
#include "ui/Paint.h"
#include "ui/Scroll.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemOption.h"
#include "world/ItemStands.h"
#include "world/ItemTemplate.h"
#include "world/SmallImage.h"

namespace qel {

namespace kit = paintkit;
using ItemArray = std::vector<std::shared_ptr<Item>>;

namespace {

// Paints item windows from the shared state in GameScr::st(). The window methods with an open flag
// test it first, and those with tabs let indexMenu choose between their own contents and the bag.
// Shop goods come through goodsOf, then the scroll is set up, the goods are drawn and the
// selection goes on top. For shops and the auction list, contents that have not arrived show a
// wait sign, while an arrived empty list does not. The gem and sale windows share one cell, and
// the auction list ends with the counter that reads indexRowMax.
constexpr int kPanel = 0x662200, kPanelLine = 0xCC9933;
// Here this amount only decides the colour of the terms in the sale window; nothing in the
// painting takes or refuses coins.
constexpr int kSaleFee = 5000;
constexpr int kExtractionPrice = 122;

// A shop's rows: five for up to 30 goods, else the goods / 6 rounded up.
int64_t shopRows(const ItemArray& items) {
  const int64_t n = static_cast<int64_t>(items.size());
  // 30 goods or fewer, even none, keep the grid at its five rows; 31 give (31 + 5) / 6 = 6 rows
  // and 37 give 7. The count comes from the list's size, not from the highest indexUI, so it
  // relies on goods being placed without large gaps.
  return n < 31 ? kit::kGridRowsShown : (n + kit::kGridColumns - 1) / kit::kGridColumns;
}

// The goods of a shop grid at their own cells (indexUI): the unlocked ones on their own
// background; animated icons with the new-item backdrop, or the plain icon. Deliberate: a shop
// cell shows neither the upgrade background nor the quantity.
void shopGoods(mGraphics& g, const ItemArray& items, bool animated) {
  const auto& s = GameScr::st();
  const int size = s.indexSize;
  const kit::RowSpan span = kit::gridRowsInView();
  // The places of the cells in view; a good at another place costs the read of its place.
  const int64_t first = span.first * kit::kGridColumns, end = span.end * kit::kGridColumns;
  for (size_t i = 0; i < items.size(); ++i) {
    const std::shared_ptr<Item>& item = items[i];
    // The test is on the good's own place, not on its position i in the list, since the two may
    // differ. Null goods are skipped and leave their cell as it is.
    if (!item || item->indexUI < first || item->indexUI >= end) continue;
    const kit::Cell cell = kit::cellAt(item->indexUI, span);
    if (!cell.shown) continue;
    const int cx = cell.x + size / 2, cy = cell.y + size / 2;
    // The fill stays a pixel inside the cell's corner and comes before the frame and the icon,
    // which it would otherwise cover.
    if (!item->isLock) {
      g.setColor(kit::kUnlocked);
      g.fillRect(cell.x + 1, cell.y + 1, size - 1, size - 1);
      SmallImage::drawSmallImage(g, kit::kSlotFrame, cx, cy, 0, Graphics::kCentre);
    }
    if (animated)
      kit::cellIcon(g, *item, cx, cy, true);
    else if (item->template_)
      SmallImage::drawSmallImage(g, item->template_->iconID, cx, cy, 0, Graphics::kCentre);
  }
}

// The wait sign of a window whose contents have not arrived.
void pleaseWait(mGraphics& g) {
  const auto& s = GameScr::st();
  GameCanvas::paintShukiren(s.popupX + 90, s.popupY + 75, g);
  mFont::tahoma_7b_white().drawString(g, mResources::t().PLEASEWAIT, s.popupX + 90, s.popupY + 90,
                                      mFont::kAlignCentre);
}

// The panel of the one-cell windows and their cell at (popupX + 74, popupY + s + 40): its
// backdrop and empty frame; returns the cell's corner.
std::pair<int, int> oneCell(mGraphics& g) {
  const auto& s = GameScr::st();
  const int size = s.indexSize;
  g.setColor(kPanel);
  g.fillRect(s.popupX + 3, s.popupY + 32, 168, 140);
  g.setColor(kPanelLine);
  g.drawRect(s.popupX + 3, s.popupY + 32, 168, 140);
  // With the window at (20, 10) and a cell size of 28 the corner is (94, 78). The callers place
  // their labels from the returned corner, so moving the cell moves those texts too.
  const int cx = s.popupX + 74, cy = s.popupY + size + 40;
  g.setColor(kit::kBackdrop);
  // The dark fill is a pixel wider than the cell on the top and left, which leaves room for the
  // outline that cellItem draws later.
  g.fillRect(cx - 1, cy - 1, size + 3, size + 3);
  SmallImage::drawSmallImage(g, kit::kSlotFrame, cx + size / 2, cy + size / 2, 0,
                             Graphics::kCentre);
  return {cx, cy};
}

// The item of a one-cell window with its quantity and its outline (white with the focus on
// the cell); the outline alone without one.
void cellItem(mGraphics& g, GameScr& scr, const std::shared_ptr<Item>& item, int cx, int cy) {
  const auto& s = GameScr::st();
  const int size = s.indexSize;
  if (item) {
    scr.paintItem(g, *item, cx, cy, 0, 0);
    // A quantity of 1 is not printed; the number appears from 2 on.
    if (item->quantity >= 2)
      mFont::number_yellow().drawString(g, std::to_string(item->quantity), cx + size,
                                        cy + size / 2 + 6, mFont::kAlignRight);
  }
  // An empty cell stays plain even with the focus on it. The outline is drawn last so that the
  // item does not cover it.
  g.setColor(item && s.indexTitle == 1 ? kit::kSelected : kit::kLineColor);
  g.drawRect(cx, cy, size, size);
}

// The price of a gem service: roasting by the gem's level (none beyond the table), extraction
// the last option 122 of the item (0 without one).
std::optional<int64_t> servicePrice(const GameScrState& s, const Item& item, int mode) {
  if (mode == 0) {
    // Both bounds are checked while the level is still a signed int, because a negative one would
    // turn into a huge index in the cast. A table of three prices accepts levels 0 to 2, and other
    // levels return no price at all.
    if (item.upgrade < 0 || item.upgrade >= static_cast<int>(s.gemRoastPrices.size())) return {};
    return s.gemRoastPrices[static_cast<size_t>(item.upgrade)];
  }
  // Extraction, unlike roasting, always yields a number: an item without the option costs 0, and
  // that 0 is printed.
  int64_t price = 0;
  if (const auto& options = item.options) {
    for (int i = 0; i < options->size(); ++i) {
      const auto o = options->elementAt(i);
      // The search runs on after a match, so of several options with this id the last one sets the
      // price.
      if (o && o->optionTemplate && o->optionTemplate->id == kExtractionPrice) price = o->param;
    }
  }
  return price;
}

}  // namespace

// --- The shops ---

const ItemArray* GameScr::goodsOf(int typeUI) {
  const ItemArray* list = itemList(typeUI);
  // An unknown typeUI has no list and gives null, which paintShop cannot tell from goods still on
  // their way: both show the wait sign.
  if (!list) return nullptr;
  const auto& held = st().itemListHeld;
  // The flag is looked up only for an index inside the table; a typeUI beyond it counts as not
  // arrived.
  const bool arrived =
      typeUI >= 0 && typeUI < static_cast<int>(held.size()) && held[static_cast<size_t>(typeUI)];
  // Goods in the list are enough even without the flag, and the flag is enough for an empty list,
  // which then shows as a grid without goods. The pointer refers to the list itself, so it must
  // not be kept past a change of the lists.
  return arrived || !list->empty() ? list : nullptr;
}

void GameScr::paintShop(mGraphics& g, const std::vector<std::string>& titles,
                        const ItemArray* items) {
  // The titles may be empty, so the first one is read only after a test.
  kit::note("paintShop:" + (titles.empty() ? std::string() : titles[0]));
  try {
    resetTranslate(g);
    paintItemFrame(g, titles, 1);
    // The frame is already painted at this point, so the wait sign appears inside a complete
    // window.
    if (!items) {
      pleaseWait(g);
      return;
    }
    // The scroll is prepared before the goods, which are placed by the rows in view, and the
    // selection comes last so that no icon covers it.
    kit::gridScroll(g, shopRows(*items));
    shopGoods(g, *items, true);
    kit::gridSelection(g);
  } catch (const std::exception&) {
    // The shop grid ends silently; the frame goes on.
  }
}

namespace {

// A shop window: its grid on tab 0, the bag on tab 1, nothing on another tab.
void shopWindow(GameScr& scr, mGraphics& g, bool open, const char* name,
                const std::vector<std::string>& titles, int typeUI) {
  if (!open) return;
  kit::note(name);
  const int tab = GameScr::st().indexMenu;
  // The goods are looked up only when tab 0 is painted, and a null result is passed on as the sign
  // to wait.
  if (tab == 0) scr.paintShop(g, titles, GameScr::goodsOf(typeUI));
  if (tab == 1) scr.paintBag(g, titles);
}

}  // namespace

void GameScr::paintStack(mGraphics& g) {
  // The last argument is the typeUI by which goodsOf finds both the list and its arrival flag. The
  // four shops use 6 to 9, and each number has to stay paired with its own open flag and titles.
  shopWindow(*this, g, st().isPaintStack, "paintStack", mResources::t().medicineShopTabs, 6);
}
void GameScr::paintStackLock(mGraphics& g) {
  shopWindow(*this, g, st().isPaintStackLock, "paintStackLock",
             mResources::t().boundMedicineShopTabs, 7);
}
void GameScr::paintGrocery(mGraphics& g) {
  shopWindow(*this, g, st().isPaintGrocery, "paintGrocery", mResources::t().foodShopTabs, 8);
}
void GameScr::paintGroceryLock(mGraphics& g) {
  shopWindow(*this, g, st().isPaintGroceryLock, "paintGroceryLock",
             mResources::t().boundFoodShopTabs, 9);
}

// No open flag is tested here, so the caller decides when the window shows. There is no catch
// either: an exception leaves this method, where paintShop would end quietly.
void GameScr::paintShopOnline(mGraphics& g, const ItemArray* items) {
  kit::note("paintShopOnline");
  auto& s = st();
  const int X = s.popupX, Y = s.popupY, W = s.popupW, H = s.popupH;
  resetTranslate(g);
  Paint::paintFrame(X, Y, W, H, g);
  kit::moneyLines(g, false);
  paintTitle(g, s.Name_store, false);
  // This window does not go through paintItemFrame, so it writes xstart and ystart into the shared
  // state itself, ahead of the grid calls.
  s.xstart = X + 3;
  s.ystart = Y + 32;
  g.setColor(kit::kBackdrop);
  g.fillRect(X + 2, Y + 31, kit::kGridColumns * s.indexSize + 3,
             kit::kGridRowsShown * s.indexSize + 3);
  if (!items) {
    pleaseWait(g);
    return;
  }
  kit::gridScroll(g, shopRows(*items));
  // Passing false gives the plain template icons instead of the animated ones of paintShop.
  shopGoods(g, *items, false);
  kit::gridSelection(g);
}

// --- The box ---

void GameScr::paintBox(mGraphics& g) {
  auto& s = st();
  if (!s.isPaintBox) return;
  kit::note("paintBox");
  const auto& t = mResources::t();
  // The bag tab is painted outside the guarded block, and the next line then leaves for every tab
  // but 0.
  if (s.indexMenu == 1) paintBag(g, t.boxTabs);
  if (s.indexMenu != 0) return;
  guard("GameScr.paintBox", [&] {
    resetTranslate(g);
    paintItemFrame(g, t.boxTabs, 0);
    const Char& me = Char::gI();
    // Only an array of length zero counts as not arrived. A box whose slots are all null still has
    // its length and is drawn as empty cells.
    if (me.arrItemBox.empty()) {
      pleaseWait(g);
      return;
    }
    mFont::tahoma_7_white().drawString(g, t.storedCoinsLabel + ": " + kit::money(me.xuInBox),
                                       s.popupX + s.popupW / 2, s.popupY + s.popupH - 18,
                                       mFont::kAlignCentre);
    paintBagItem(g, me.arrItemBox);
  });
}

// --- The gem service windows ---

void GameScr::paintGemRoast(mGraphics& g) {
  auto& s = st();
  if (!s.isPaintGemRoast) return;
  kit::note("paintGemRoast");
  // The last argument is the mode: 0 for roasting here, 1 for extraction in paintGemExtract. It
  // selects the price rule, the currency and the intro text in paintGemService.
  if (s.indexMenu == 0) paintGemService(g, mResources::t().gemCutTabs, 0);
  if (s.indexMenu == 1) paintBag(g, mResources::t().gemCutTabs);
}

void GameScr::paintGemExtract(mGraphics& g) {
  auto& s = st();
  if (!s.isPaintGemExtract) return;
  kit::note("paintGemExtract");
  if (s.indexMenu == 0) paintGemService(g, mResources::t().gemExtractTabs, 1);
  if (s.indexMenu == 1) paintBag(g, mResources::t().gemExtractTabs);
}

void GameScr::paintGemService(mGraphics& g, const std::vector<std::string>& titles, int mode) {
  guard("GameScr.paintGemService", [&] {
    auto& s = st();
    const auto& t = mResources::t();
    const int size = s.indexSize;
    s.rows = 5;
    Paint::paintFrame(s.popupX, s.popupY, s.popupW, s.popupH, g);
    paintItemFrame(g, titles, 0);
    const auto [cx, cy] = oneCell(g);
    // The details of the item are asked for by the window upkeep (updateOpenWindows).
    const std::shared_ptr<Item> item = s.itemSplit;
    cellItem(g, *this, item, cx, cy);
    // Without an item the window ends at its empty cell, with neither price label nor intro.
    if (!item) return;
    const int mid = cx + size / 2;
    const mFont& white = mFont::tahoma_7_white();
    // With a cell size of 28 the label stands 44 below the cell's top, which is 16 below its
    // bottom edge, and the price 12 further down.
    white.drawString(g, mode == 0 ? t.coinPriceLabel : t.kinPriceLabel, mid, cy + 3 * size / 2 + 2,
                     mFont::kAlignCentre);
    // When roasting has no price for the level, only the amount is left out; the label above it
    // remains.
    if (const auto price = servicePrice(s, *item, mode))
      mFont::tahoma_7_yellow().drawString(g, std::to_string(*price) + (mode == 0 ? t.XU : t.YEN),
                                          mid, cy + 3 * size / 2 + 14, mFont::kAlignCentre);
    const auto lines =
        white.wrapText(kit::wrapped(mode == 0 ? t.gemCutIntro : t.gemExtractIntro), 130);
    const int first = s.popupY + s.popupH - 27;
    for (size_t i = 0; i < lines.size(); ++i) {
      // The lines start at 27, 15 and 3 pixels above the window's bottom. A fourth would fall 9
      // below it, so at most three are drawn.
      const int64_t y = first + 12 * static_cast<int64_t>(i);
      if (y >= s.popupY + s.popupH) break;
      white.drawString(g, lines[i], mid, static_cast<int>(y), mFont::kAlignCentre);
    }
  });
}

// --- The consignment sale window ---

void GameScr::paintAuctionSale(mGraphics& g) {
  auto& s = st();
  if (!s.isPaintAuctionSale) return;
  kit::note("paintAuctionSale");
  const auto& t = mResources::t();
  if (s.indexMenu == 1) paintBag(g, t.standTabs);
  if (s.indexMenu != 0) return;
  guard("GameScr.paintAuctionSale", [&] {
    const int size = s.indexSize;
    s.rows = 5;
    Paint::paintFrame(s.popupX, s.popupY, s.popupW, s.popupH, g);
    paintItemFrame(g, t.standTabs, 0);
    const auto [cx, cy] = oneCell(g);
    const int mid = cx + size / 2;
    const mFont& white = mFont::tahoma_7_white();
    white.drawString(g, t.standGoodsHint, mid, cy - size / 2 - 4, mFont::kAlignCentre);
    cellItem(g, *this, s.itemSell, cx, cy);
    white.drawString(g, t.coinPriceLabel, mid, cy + 3 * size / 2 + 2, mFont::kAlignCentre);
    // Exactly 5000 coins still give white; 4999 turn both the fee and the tax line red.
    const mFont& terms = Char::gI().xu >= kSaleFee ? white : mFont::tahoma_7_red();
    terms.drawString(g, t.standFeeLine, mid, s.popupY + s.popupH - 25, mFont::kAlignCentre);
    terms.drawString(g, t.standTaxLine, mid, s.popupY + s.popupH - 13, mFont::kAlignCentre);
    // The field may be absent. Its position is set again at every paint, before it draws, so it
    // follows the window.
    if (textField) {
      textField->x = s.popupX + 40;
      textField->y = s.popupY + 130;
      textField->paint(g);
    }
  });
}

// --- The auction window ---

void GameScr::paintAuctionBuy(mGraphics& g) {
  auto& s = st();
  if (!s.isPaintAuctionBuy) return;
  kit::note("paintAuctionBuy");
  const auto& t = mResources::t();
  const int size = s.indexSize;
  // On a large touch screen the list takes half the window plus 20, so a window of 300 has a list
  // of 170. The frame around it keeps the full width.
  const int W = GameCanvas::st().isTouchControlLargeScreen ? s.popupW / 2 + 20 : s.popupW;
  Paint::paintFrame(s.popupX, s.popupY, s.popupW, s.popupH, g);
  // A category the table does not name has no title.
  if (s.indexMenu >= 0 && s.indexMenu < static_cast<int>(t.MENUSTANDS.size()))
    paintTitle(g, t.MENUSTANDS[static_cast<size_t>(s.indexMenu)], true);
  g.setColor(kit::kBackdrop);
  g.fillRect(s.popupX + 3, s.popupY + 31, W - 6, 5 * size + 4);
  const auto& stands = s.arrItemStands;
  // An empty list means waiting only while it is not marked as held. The early return leaves
  // indexRowMax untouched and skips the counter.
  if (stands.empty() && !s.arrItemStandsHeld) {
    pleaseWait(g);
    return;
  }
  s.xstart = s.popupX + 5;
  s.ystart = s.popupY + 33;
  // This has to be set before paintNumCount, which reads it. For an empty list it becomes 0, and
  // the counter then draws nothing.
  s.indexRowMax = static_cast<int>(std::min<size_t>(stands.size(), INT32_MAX));
  if (stands.empty()) {
    mFont::tahoma_7_white().drawString(g, t.EMPTY_INFO, s.popupX + W / 2, s.popupY + 40,
                                       mFont::kAlignCentre);
    paintNumCount(g);
    return;
  }
  resetTranslate(g);
  Scroll& scr = need(s.scrMain, "no list scroll");
  scr.setStyle(s.indexRowMax, size, s.xstart, s.ystart, W - 3, 5 * size, true, 1);
  scr.setClip(g, s.xstart, s.ystart, W - 3, 5 * size + 2);
  // The time is read once, so all rows of a frame are measured against the same moment.
  const int64_t now = Clock::now();
  const int H = mFont::number_yellow().fontHeight;
  const mFont& white = mFont::tahoma_7_white();
  // The rows from one above the view to the end of it (a row 4 pixels below still counts).
  const kit::RowSpan span = kit::rowsInView(s.indexRowMax, size, scr.cmy - size, 6 * size + 4);
  // The second bound keeps the index inside the list whatever the span says.
  for (int64_t i = span.first; i < span.end && i < static_cast<int64_t>(stands.size()); ++i) {
    const std::shared_ptr<ItemStands> e = stands[static_cast<size_t>(i)];
    // A skipped entry leaves its row blank and does not pull the later ones up, since the position
    // comes from i.
    if (!e || !e->item || !e->item->template_) continue;
    const int64_t top = size * i;
    // With a row size of 28 and the scroll at 56, tops from 28 to 199 pass, which are rows 1 to 7.
    // The clip set above trims the rows that lie partly outside.
    if (top < scr.cmy - size || top >= scr.cmy + 5 * size + 4) continue;
    Item& item = *e->item;
    const int y = static_cast<int>(s.ystart + top);
    // The auction list is selected by indexSelect, and paintNumCount makes the same choice, so the
    // lit row and the counter agree.
    const bool selected = i == s.indexSelect;
    g.setColor(selected ? 0x923200 : 0x642200);
    g.fillRect(s.xstart + 2, y + 2, W - 15, size - 4);
    g.setColor(selected ? 0xFFFFFF : 0xD49960);
    g.drawRect(s.xstart + 2, y + 2, W - 15, size - 4);
    g.setColor(0x000000);
    g.fillRect(s.xstart + 4, y + 4, size - 1, size - 8);
    g.setColor(selected ? 0xFFFFFF : kit::kLineColor);
    g.drawRect(s.xstart + 4, y + 4, size - 1, size - 8);
    // The step comes before the icon is drawn from indexFrame. Rows skipped above do not reach it,
    // so their items are not stepped here.
    kit::stepFrame(item);
    if (item.isNewitem()) {
      g.setColor(0xAE00FF);
      g.drawRect(s.xstart + 5, y + 5, size - 3, size - 10);
    }
    SmallImage::drawSmallImageFrame(g, item.template_->iconID, s.xstart + size / 2, y + size / 2, 0,
                                    Graphics::kCentre,
                                    static_cast<int>(kit::wrap(item.indexFrame, 3)));
    if (item.quantity >= 2)
      mFont::number_yellow().drawString(g, std::to_string(item.quantity), s.xstart + size,
                                        y + size / 2 + 2, mFont::kAlignRight);
    const int textX = s.xstart + size + 7;
    white.drawString(g, t.sellerLabel + ": " + std::string(kit::line(e->seller)), textX,
                     y + size / 2 - H - 2, mFont::kAlignLeft);
    white.drawString(g, t.priceLabel + ": " + kit::money(e->price) + " " + t.XU, textX,
                     y + size / 2 - H + 9, mFont::kAlignLeft);
    const int64_t left = e->timeLeft(now);
    const int timeX = s.xstart + W - 30;
    // A remaining time of 59 or less, negative values included, shows the two words in blue; from
    // 60 on the duration is shown in green.
    if (left < 60) {
      mFont::tahoma_7_blue().drawString(g, t.almostWord, timeX, y + size / 2 - H - 2,
                                        mFont::kAlignCentre);
      mFont::tahoma_7_blue().drawString(g, t.timeUpWord, timeX, y + size / 2 - H + 9,
                                        mFont::kAlignCentre);
    } else {
      mFont::tahoma_7_green().drawString(g, t.timeLeftWord, timeX, y + size / 2 - H - 2,
                                         mFont::kAlignCentre);
      mFont::tahoma_7_green().drawString(
          g, TarnuUtil::formatDuration(static_cast<int>(std::min<int64_t>(left, INT32_MAX))), timeX,
          y + size / 2 - H + 9, mFont::kAlignCentre);
    }
  }
  paintNumCount(g);
}

// --- The list counter ---

void GameScr::paintNumCount(mGraphics& g) {
  const auto& s = st();
  resetTranslate(g);
  // The auction window keeps its selection in indexSelect, the other lists in indexRow. The 64-bit
  // type lets the addition below go past the int range.
  const int64_t selection = s.isPaintAuctionBuy ? s.indexSelect : s.indexRow;
  if (selection < 0 || s.indexRowMax < 1) return;
  // Selection 4 of 10 rows reads "5/10". A selection left at 12 after the list shrank to 10 reads
  // "10/10", while a negative one has already returned.
  const int64_t shown = std::min<int64_t>(selection + 1, s.indexRowMax);
  mFont::tahoma_7_yellow().drawString(
      g, std::to_string(shown) + "/" + std::to_string(s.indexRowMax), s.popupX + s.popupW / 2,
      s.popupY + s.popupH - 12, mFont::kAlignCentre, mFont::tahoma_7_grey());
}

}  // namespace qel
