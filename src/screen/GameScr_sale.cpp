// Selling from the own bag: the sell menu of a stack, the confirmation, the amount dialog and
// the sales, each sent only while the item's bag slot still holds it.
#include <memory>
#include <optional>
#include <string>

#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "platform/GameError.h"
#include "platform/Text.h"
#include "screen/GameScr.h"
#include "screen/GameScr_actions.h"
#include "screen/GameScr_bag_kit.h"
#include "ui/Command.h"
#include "ui/InputDlg.h"
#include "ui/Menu.h"
#include "ui/MenuStrip.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/Item.h"

namespace qel {

namespace {

// Takes a sale from the focused bag item to the request. Menu, dialog and confirmation are linked
// by commands that carry the item, but the typed amount is kept nowhere except in the input field:
// it is checked on acceptance and parsed again when the typed sale is sent. The field's text
// therefore has to survive until then. Each sale looks the item up through bagItemFor right before
// sending, since the bag can change while a question is open.
constexpr int kNumbers = 1;  // the amount field's input type

const std::string& typedText() {
  const GameCanvasState& c = GameCanvas::st();
  return need(need(c.inputDlg, "no input dialog").tfInput, "no input field").text;
}

// The typed amount as a decimal integer, blanks included; none for any other text.
std::optional<int> typedAmount() {
  try {
    return parseInt(typedText());
  } catch (const GameError&) {
    return std::nullopt;
  }
}

// Compares unsigned, so that bytes of 128 and above in UTF-8 text do not come out negative and
// pass as blanks. An empty text counts as blank.
bool blank(const std::string& text) {
  for (unsigned char ch : text)
    if (ch > ' ') return false;
  return true;
}

void confirm(int yes, const std::shared_ptr<Item>& item) {
  const TextTable& t = mResources::t();
  showMessage(t.CONFIRMSALEITEM, std::make_shared<Command>(t.YES, yes, item), nullptr,
              std::make_shared<Command>(t.NO, 1));
}

}  // namespace

void GameScr::sellMenu() {
  const TextTable& t = mResources::t();
  const std::shared_ptr<Item> item = focusedBagItem();
  if (!item) return;
  auto items = std::make_shared<CommandList>();
  items->addElement(std::make_shared<Command>(t.SALE, 110721, item));
  items->addElement(std::make_shared<Command>(t.sellManyCaption, 110722, item));
  items->addElement(std::make_shared<Command>(t.sellAllCaption, 110723, item));
  need(GameCanvas::st().menu, "slot without a menu").show(items);
}

void GameScr::actionSale(const std::shared_ptr<Item>& item) {
  if (!item) return;
  // A single item needs no amount and goes straight to the confirmation.
  if (item->quantity < 2) return confirm(11061, item);
  const TextTable& t = mResources::t();
  need(GameCanvas::st().inputDlg, "no input dialog")
      .show(t.INPUT_QUANTITY, std::make_shared<Command>(t.ACCEPT, 110562, item), kNumbers);
}

void GameScr::confirmSaleOne(const std::shared_ptr<Item>& item) {
  GameCanvas::endDlg();
  saleOne(item);
}

void GameScr::acceptSaleAmount(const std::shared_ptr<Item>& item) {
  // With a stack of 5, blanks leave the dialog open, 0 or letters close it, 7 brings the notice
  // and 3 goes on to the confirmation.
  if (blank(typedText())) return;
  const std::optional<int> n = typedAmount();
  if (!n || *n < 1) return GameCanvas::endDlg();
  if (*n > item->quantity) return GameCanvas::startOKDlg(mResources::t().sellAmountShortNotice);
  GameCanvas::endDlg();
  confirm(11058, item);
}

void GameScr::saleOne(const std::shared_ptr<Item>& item) {
  if (bagItemFor(item)) Service::gI().saleItem(item->indexUI, 1);
}

// The count is read from the bag's item at the time of sending, not fixed when the menu opened.
void GameScr::saleAll(const std::shared_ptr<Item>& item) {
  if (const std::shared_ptr<Item> now = bagItemFor(item))
    Service::gI().saleItem(now->indexUI, now->quantity);
}

void GameScr::saleTyped(const std::shared_ptr<Item>& item) {
  const std::shared_ptr<Item> now = bagItemFor(item);
  const std::optional<int> n = typedAmount();
  // The range is tested again because the stack may have shrunk since the amount was accepted: a
  // typed 4 with 3 left sends nothing.
  if (now && n && *n >= 1 && *n <= now->quantity) Service::gI().saleItem(now->indexUI, *n);
}

}  // namespace qel
