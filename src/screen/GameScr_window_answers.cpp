// The answers of the item windows' dialogs and menus: closing a window's message, the typed
// auto-play thresholds, the consignment and clan item menus, the clan item's details, the start
// of the gem and refine windows and the info panel's page.
#include <memory>
#include <string>

#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "platform/GameError.h"
#include "platform/Text.h"
#include "screen/GameScr.h"
#include "screen/GameScr_actions.h"
#include "screen/GameScr_menu_items.h"
#include "ui/InputDlg.h"
#include "ui/Scroll.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Clan.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"

namespace qel {

namespace {

// Both bounds are accepted values: 10 and 90 pass, 9 and 91 are refused.
constexpr int kLowestThreshold = 10, kHighestThreshold = 90;
constexpr int kSaleCoins = 5000;
constexpr int kUsableClanItem = 281;

}  // namespace

// Clears all seven scroll fields together, so nothing of the earlier scrolling carries over to new
// content. A null view is ignored.
void scrollToTop(const std::shared_ptr<Scroll>& view) {
  if (!view) return;
  Scroll& s = *view;
  s.cmx = s.cmy = s.cmtoX = s.cmtoY = s.cmdx = s.cmdy = s.cmRun = 0;
}

// The left and centre commands are dropped before updateCommandForUI, so the bar is rebuilt
// without those of the closed dialog.
void GameScr::closeWindowDialog() {
  GameCanvas::endDlg();
  left.reset();
  center.reset();
  updateCommandForUI();
}

void GameScr::thresholdInput(bool mp) {
  const InputDlg& dlg = need(GameCanvas::st().inputDlg, "no input dialog");
  // The text is copied before endDlg, so the value no longer depends on the dialog's field.
  const std::string text = need(dlg.tfInput, "no input field").text;
  GameCanvas::endDlg();
  int value = 0;
  try {
    // Empty text gives 0, and a GameError from parsing leaves value at 0. As 0 is below the lowest
    // threshold, both end in the same notice as a number out of range, and the stored threshold
    // stays unchanged.
    value = text.empty() ? 0 : parseInt(text);
  } catch (const GameError&) {
  }
  if (value < kLowestThreshold || value > kHighestThreshold)
    return GameCanvas::startOKDlg(mResources::t().invalidValueNotice);
  (mp ? Char::st().aMpValue : Char::st().aHpValue) = value;
}

void GameScr::consignmentMenu() {
  const TextTable& t = mResources::t();
  MenuItems items;
  items.add(t.MOVEOUT, 15001);
  // The sale entry appears from exactly 5000 xu upwards; with 4999 only the move-out entry is
  // shown.
  if (Char::gI().xu >= kSaleCoins) items.add(t.SALE, 15002);
  items.show();
}

void GameScr::clanItemMenu() {
  const std::shared_ptr<Clan> clan = Char::st().clan;
  if (!clan) return;
  // An empty slot opens no menu. A filled one gets a single entry, use or give, chosen by template
  // id.
  const std::shared_ptr<Item> item = at(clan->items, focusedSlot());
  if (!item) return;
  const TextTable& t = mResources::t();
  MenuItems items;
  if (item->template_ && item->template_->id == kUsableClanItem)
    items.add(t.useCaption, 15081);
  else
    items.add(t.giveMemberCaption, 15082);
  items.show();
}

void GameScr::clanItemDetails() {
  auto& s = st();
  const std::shared_ptr<Clan> clan = Char::st().clan;
  // Without a selection or a clan the item info is hidden, so details shown earlier don't stay on
  // screen.
  if (s.indexSelect < 0 || !clan) {
    s.isPaintItemInfo = false;
    return;
  }
  updateItemInfo(Item::kClanStoreUI, at(clan->items, s.indexSelect));
}

void GameScr::infoPageSwitch() {
  auto& s = st();
  // Both pages share the row selection and the scroll view, so these are reset before the flag
  // flips.
  s.indexRow = 0;
  scrollToTop(s.scrMain);
  s.isInfoActivityPage = !s.isInfoActivityPage;
}

}  // namespace qel
