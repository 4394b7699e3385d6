// Throwing a bag item away, splitting a stack and choosing the consignment sale item.
#include <memory>
#include <string>

#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "platform/GameError.h"
#include "screen/GameScr.h"
#include "screen/GameScr_actions.h"
#include "ui/Command.h"
#include "ui/InfoMe.h"
#include "ui/InputDlg.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Item.h"

namespace qel {

namespace {

// Works on the bag item that has the focus and does nothing when there is none. Throwing and
// splitting address the item by its slot index, while choosing a sale item moves the object itself
// from the bag into itemSell.
constexpr int kNumbers = 1;  // the amount field's input type

}  // namespace

void GameScr::throwBagItem() {
  const std::shared_ptr<Item> item = focusedBagItem();
  if (!item) return;
  if (item->isLock) InfoMe::addNotice(mResources::t().itemLockedNotice);
  Service::gI().throwItem(st().indexSelect);
}

void GameScr::splitAmountPrompt() {
  const std::shared_ptr<Item> item = focusedBagItem();
  if (!item || item->quantity < 2) return;
  const GameCanvasState& c = GameCanvas::st();
  // The slot index is fixed as text when the prompt opens, so moving the selection afterwards does
  // not change which stack the command names.
  auto ok = std::make_shared<Command>(mResources::t().OK, c.instance, 88835,
                                      std::to_string(st().indexSelect));
  need(c.inputDlg, "no input dialog").show(mResources::t().splitAmountPrompt, ok, kNumbers);
}

void GameScr::placeSaleItem() {
  auto& s = st();
  const std::shared_ptr<Item> item = focusedBagItem();
  if (!item) return;
  if (item->isLock || item->isExpires)
    return GameCanvas::startOKDlg(mResources::t().onlyUnlockedUnexpiredNotice);
  // The local pointer keeps the item alive while its slot is emptied. A previous sale item is
  // handed back only after that, and before itemSell is overwritten, or it would be lost.
  at(Char::gI().arrItemBag, s.indexSelect).reset();
  if (s.itemSell) handBack(s.itemSell);
  s.itemSell = item;
}

}  // namespace qel
