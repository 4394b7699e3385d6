// The auto-play item-list windows (pick, delete and throw lists: the list as an icon grid and
// the bag) and the bag menu's auto-play operations on the focused item.
#include <memory>
#include <string>
#include <vector>

#include "autoplay/Auto_Npc.h"
#include "autoplay/Code.h"
#include "host/GameCanvas.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "screen/GameScr_actions.h"
#include "screen/GameScr_paint_kit.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/ItemTemplates.h"
#include "world/SmallImage.h"

namespace qel {

namespace kit = paintkit;

namespace {

constexpr int kListW = 175, kListH = 200;
constexpr int kListLine = 0xBB1166;  // the outline of a list cell
constexpr int kTransferStone = 454;  // the transfer needs 20 of these in the bag
constexpr int kTransferStones = 20;

const std::vector<std::string> kPickTitles = {"Nhặt đồ", "Hành trang"};
const std::vector<std::string> kDelTitles = {"Del đồ", "Hành trang"};
const std::vector<std::string> kThrowTitles = {"Vứt đồ", "Hành trang"};

}  // namespace

// One body serves the three windows: the caller names the paint flag by a pointer to member, and
// the matching paint method tests that same flag on each paint.
void GameScr::openItemList(bool GameScrState::*flag) {
  auto& s = st();
  right = cmdCloseAll;
  // The tab index is shared state, so a 1 left by another window would open this one on the bag
  // instead of the list.
  s.indexMenu = 0;
  s.*flag = true;
  setPopupSize(kListW, kListH);
}

void GameScr::openPickList() {
  openItemList(&GameScrState::isPaintPickItem);
}

void GameScr::openDelList() {
  openItemList(&GameScrState::isPaintDelItem);
}

void GameScr::openThrowList() {
  openItemList(&GameScrState::isPaintThrowItem);
}

// Tab 1 paints the bag and tab 0 the list; with another index nothing is drawn. The titles follow
// the same order.
void GameScr::paintListWindow(mGraphics& g, const char* painter,
                              const std::vector<std::string>& titles,
                              const std::vector<int16_t>& list) {
  auto& s = st();
  kit::note(painter);
  if (s.indexMenu == 1) {
    paintBag(g, titles);
  } else if (s.indexMenu == 0) {
    resetTranslate(g);
    paintItemFrame(g, titles, 0);
    paintItemList(g, list);
  }
}

// The list is read afresh at each paint, so an entry added or removed shows the next time the
// window is drawn.
void GameScr::paint_PickItem(mGraphics& g) {
  if (st().isPaintPickItem)
    paintListWindow(g, "paint_PickItem", kPickTitles, Code::st().arrItemPickUp);
}

void GameScr::paint_DelItem(mGraphics& g) {
  if (st().isPaintDelItem) paintListWindow(g, "paint_DelItem", kDelTitles, Code::st().arrItemDel);
}

void GameScr::paint_ThrowItem(mGraphics& g) {
  if (st().isPaintThrowItem)
    paintListWindow(g, "paint_ThrowItem", kThrowTitles, Code::st().arrItemThrow);
}

void GameScr::paintItemList(mGraphics& g, const std::vector<int16_t>& list) {
  const auto& s = st();
  // The count is rounded up in 64-bit arithmetic: n + 1 entries give 2n / n = 2 rows, and an empty
  // list gives (n - 1) / n = 0.
  const int64_t n = kit::kGridColumns;
  // A partial last row counts, so that every entry can be scrolled to.
  kit::gridScroll(g, (static_cast<int64_t>(list.size()) + n - 1) / n, kListLine);
  const kit::RowSpan span = kit::gridRowsInView();
  const int c = s.indexSize;
  for (size_t i = 0; i < list.size(); ++i) {
    // An id below 1 draws nothing but keeps its cell, because the position comes from the index i.
    if (list[i] < 1) continue;
    const kit::Cell cell = kit::cellAt(static_cast<int64_t>(i), span);
    if (!cell.shown) continue;
    // An id without a template leaves its cell blank.
    if (std::shared_ptr<ItemTemplate> t = ItemTemplates::get(list[i]))
      SmallImage::drawSmallImage(g, t->iconID, cell.x + c / 2, cell.y + c / 2, 0,
                                 Graphics::kCentre);
  }
  kit::gridSelection(g);
}

void GameScr::autoUseFocused(bool on) {
  const std::shared_ptr<Item> item = getItemFocus(3);
  // The use list is kept by template id, so the switch covers every item of that kind and an item
  // without a template is passed over.
  if (!item || !item->template_) return;
  if (on)
    Code::addItemUse(item->template_->id);
  else
    Code::removeItemUse(item->template_->id);
}

// Unlike autoUseFocused, this list takes the item object itself, not its template id.
void GameScr::autoRefineFocused(bool on) {
  const std::shared_ptr<Item> item = getItemFocus(3);
  if (!item) return;
  if (on)
    Code::addTinhLuyenItem(item);
  else
    Code::st().vItemTinhLuyen.removeElement(item);
}

// The check counts entries of the returned list: 19 bring up the message, 20 pass.
void GameScr::autoTransferFocused() {
  // The stones are counted first: without them no focus is looked at.
  if (Char::getListItemByID(kTransferStone).size() < kTransferStones) {
    GameCanvas::startOKDlg("Không đủ 20 CTT trong hành trang");
    return;
  }
  // With enough stones but no focused item, nothing happens and no message appears.
  if (const std::shared_ptr<Item> item = getItemFocus(3)) AutoDichChuyen::doAction(item);
}

}  // namespace qel
