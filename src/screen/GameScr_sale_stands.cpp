// The consignment sale's price question and the sale, the stall purchase question and the buy of
// the stall confirmed, the conversion question and the answers of a non-player character's task.
#include <any>
#include <memory>
#include <optional>
#include <string>

#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "platform/GameError.h"
#include "platform/TarnuUtil.h"
#include "platform/Text.h"
#include "screen/GameScr.h"
#include "screen/GameScr_actions.h"
#include "ui/ChatPopup.h"
#include "ui/Command.h"
#include "ui/CommandArg.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/Item.h"
#include "world/ItemStands.h"
#include "world/Npc.h"

namespace qel {

namespace {

void ask(const std::string& text, int yes, std::any p = {}) {
  const TextTable& t = mResources::t();
  showMessage(text, std::make_shared<Command>(t.YES, yes, std::move(p)), nullptr,
              std::make_shared<Command>(t.NO, 1));
}

// The typed sale price; none for a text that is no number or a price below 1.
std::optional<int> typedPrice() {
  const std::string& text = need(GameScr::gI().textField, "no price field").text;
  try {
    const int price = parseInt(text);
    if (price >= 1) return price;
  } catch (const GameError&) {
  }
  return std::nullopt;
}

// The question's text with the amount grouped in threes.
std::string withAmount(const std::string& text, int amount) {
  return TarnuUtil::replace(text, "#", TarnuUtil::numberToString(std::to_string(amount)));
}

}  // namespace

void GameScr::askSaleItem() {
  const std::optional<int> price = typedPrice();
  if (!price) return GameCanvas::startOKDlg(mResources::t().invalidValueNotice);
  ask(withAmount(mResources::t().sellForQuestion, *price), 150021);
}

void GameScr::putOnSale() {
  const std::optional<int> price = typedPrice();
  if (!price) return GameCanvas::startOKDlg(mResources::t().invalidValueNotice);
  const std::shared_ptr<Item> item = st().itemSell;
  if (!item) return GameCanvas::endDlg();
  // The answer of the sale closes the wait.
  GameCanvas::startWaitDlg(mResources::t().PLEASEWAIT);
  Service::gI().sendToSaleItem(item, *price);
}

void GameScr::askBuyStand() {
  auto& s = st();
  const std::shared_ptr<ItemStands> entry = at(s.arrItemStands, s.indexSelect);
  const ItemStands& e = need(entry, "no stand there");
  const Item& item = need(e.item, "stand without an item");
  ask(withAmount(mResources::t().buyForQuestion, e.price), 150421,
      StandOffer{entry, item.itemId, e.price});
}

void GameScr::buyStand(const std::any& p) {
  const StandOffer& offer = argAs<StandOffer>(p, "a stand offer");
  GameCanvas::endDlg();
  // Only the stand shown in the question: a list refreshed or changed since then buys nothing.
  for (const auto& e : st().arrItemStands) {
    if (e && e == offer.entry && e->item && e->item->itemId == offer.itemId &&
        e->price == offer.price) {
      Service::gI().buyItemAuction(offer.itemId);
      return;
    }
  }
}

void GameScr::askConvert() {
  ask(mResources::t().convertQuestion, 140132);
}

void GameScr::npcTaskAnswer(bool askTask, const std::any& p) {
  const std::shared_ptr<Npc>& npc = argAs<std::shared_ptr<Npc>>(p, "a non-player character");
  Npc& n = need(npc, "no non-player character");
  if (askTask) Service::gI().getTask(need(n.template_, "npc without a template").npcTemplateId, 0);
  n.chatPopup.reset();
  resetButton();
}

}  // namespace qel
