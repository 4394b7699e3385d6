// Using a bag item: the checks, the lock question, the travel menu and the greeting card.
#include <memory>
#include <string>

#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "platform/GameError.h"
#include "screen/GameScr.h"
#include "screen/GameScr_actions.h"
#include "screen/GameScr_bag_kit.h"
#include "ui/Command.h"
#include "ui/InfoDlg.h"
#include "ui/Input2Dlg.h"
#include "ui/Menu.h"
#include "ui/MenuStrip.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/Places.h"

namespace qel {

namespace {

// A template with this gender skips the comparison with the character's own in useFocusedItem.
constexpr int kEitherGender = 2;
constexpr int kCardA = 514, kCardB = 515;

// Equipment and mount items become bound once used.
bool bindsOnUse(int type) {
  return ItemTemplate::isEquipment(type) || ItemTemplate::isMountItem(type);
}

void refuse(const std::string& text) {
  showMessage(text, nullptr, std::make_shared<Command>(mResources::t().closeCaption, 1), nullptr);
}

void travelMenu(const std::shared_ptr<Item>& item) {
  const auto& groups = mResources::t().travelPlaceNames;
  // A missing or empty group gives an empty caption, so the menu keeps its five entries in the
  // same order whatever the text table holds.
  auto caption = [&](size_t g) {
    return g < groups.size() && !groups[g].empty() ? groups[g][0] : "";
  };
  auto items = std::make_shared<CommandList>();
  for (size_t g = 0; g < 3; ++g)
    items->addElement(std::make_shared<Command>(caption(g), 11052, item));
  // Group 3 has its own action because it leads to a choice of places; the item travels with the
  // command. The last entry carries no item.
  items->addElement(std::make_shared<Command>(caption(3), 11053, item));
  items->addElement(std::make_shared<Command>(caption(4), 11054));
  need(GameCanvas::st().menu, "slot without a menu").show(items);
}

void greetingCard(int templateId) {
  Input2Dlg& dlg = need(GameCanvas::st().input2Dlg, "no two-field input dialog");
  dlg.layOut("Đến: ", "Lời chúc: ");
  dlg.show("Chúc tết", GameCanvas::command(mResources::t().closeCaption, 8882),
           GameCanvas::command("Gửi", templateId == kCardA ? 1608 : 16081), TField::kAnyText,
           TField::kAnyText);
}

}  // namespace

// The request goes out before the bag is looked at; the checks after it only decide whether the
// locked info box is raised, which happens for a kBusyTaskItem and nothing else.
void GameScr::useBagItem(int bagIndex) {
  SlotScope scope;
  Service::gI().useItem(bagIndex);
  const auto& bag = Char::gI().arrItemBag;
  if (bagIndex < 0 || bagIndex >= static_cast<int>(bag.size())) return;
  const auto& item = bag[static_cast<size_t>(bagIndex)];
  if (!item || !item->template_ || item->template_->type != ItemTemplate::kBusyTaskItem) return;
  gI().resetButton();
  auto& box = InfoDlg::st();
  box.isShow = true;
  box.title = "";
  box.subtitle = "";
  box.delay = 5000;
  box.isLock = true;
}

// Finds what now lies in the slot the asked item was in, since the bag can change while a question
// is open. The same object passes, and so does another object with the same template id, in which
// case the current one is returned. If slot 7 held template 514 and now holds 515, the result is
// null.
std::shared_ptr<Item> bagItemFor(const std::shared_ptr<Item>& asked) {
  const ItemArray& bag = Char::gI().arrItemBag;
  if (!asked || asked->indexUI < 0 || asked->indexUI >= static_cast<int>(bag.size())) return {};
  const std::shared_ptr<Item>& now = bag[static_cast<size_t>(asked->indexUI)];
  if (!now) return {};
  if (now == asked) return now;
  const bool same =
      now->template_ && asked->template_ && now->template_->id == asked->template_->id;
  return same ? now : nullptr;
}

// The order of the checks matters: gender and level refuse first, then an unbound item that binds
// on use stops at the question, and only after that do travel items and cards open their own
// dialogs. Whatever is left is used at once.
void GameScr::useFocusedItem() {
  const std::shared_ptr<Item> item = getItemFocus(3);
  if (!item || !item->template_) return;
  const ItemTemplate& t = *item->template_;
  const Char& me = Char::gI();
  const TextTable& tx = mResources::t();
  if (t.gender != kEitherGender && t.gender != me.cgender) return refuse(tx.wrongGenderNotice);
  if (t.level > me.clevel) return refuse(tx.levelUnmetNotice);
  const int slot = st().indexSelect;
  // An item that is already locked has nothing more to lose, so it skips the question. YES carries
  // the item itself, not its slot number, which lets the bag be checked again later.
  if (bindsOnUse(t.type) && !item->isLock) {
    showMessage(tx.useLocksItemQuestion, std::make_shared<Command>(tx.YES, 11051, item), nullptr,
                std::make_shared<Command>(tx.NO, 1));
    return;
  }
  if (isTravelItem(t.id)) return travelMenu(item);
  if (t.id == kCardA || t.id == kCardB) return greetingCard(t.id);
  useBagItem(slot);
}

void GameScr::confirmUseItem(const std::shared_ptr<Item>& item) {
  GameCanvas::endDlg();
  // A non-null answer also proves that indexUI lies inside the bag. If the slot was emptied or
  // refilled with another template, the dialog closes and nothing is sent.
  if (bagItemFor(item)) useBagItem(item->indexUI);
}

}  // namespace qel
