// Buying from the shop windows: the shops' Buy menus (their action rows), one piece at once or a
// typed quantity, and the stall list's menus with its in-place sort.
#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "platform/GameError.h"
#include "platform/Text.h"
#include "screen/GameScr.h"
#include "screen/GameScr_actions.h"
#include "screen/ListOrder.h"
#include "ui/InputDlg.h"
#include "ui/Menu.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/Item.h"
#include "world/ItemStands.h"
#include "world/ItemTemplate.h"

namespace qel {

namespace {

constexpr int kNumberInput = 1;      // the input dialog's number entry
constexpr int kBuyQuantity = 11055;  // "Accept" of the quantity dialog
// The largest quantity the request's 16-bit field carries however the server reads it.
constexpr int kMaxQuantity = 32767;

void showMenu(std::initializer_list<std::pair<std::string, int>> entries) {
  auto items = std::make_shared<CommandList>();
  for (const auto& [caption, idAction] : entries)
    items->addElement(std::make_shared<Command>(caption, idAction));
  need(GameCanvas::st().menu, "slot without a menu").show(items);
}

// "Mua" parent × 10 + 1 and "Mua nhiều" parent × 10 + 2, neither with an argument.
void showBuyMenu(int parent) {
  const TextTable& t = mResources::t();
  showMenu({{t.buyCaption, parent * 10 + 1}, {t.buyManyCaption, parent * 10 + 2}});
}

InputDlg& inputDlg() {
  return need(GameCanvas::st().inputDlg, "no input dialog");
}

// The stall entry's sort keys; an entry without its item or template has an empty name and
// level 0.
int priceOf(const std::shared_ptr<ItemStands>& e) {
  return e ? e->price : 0;
}
const ItemTemplate* templateOf(const std::shared_ptr<ItemStands>& e) {
  return e && e->item ? e->item->template_.get() : nullptr;
}
std::string_view nameOf(const std::shared_ptr<ItemStands>& e) {
  const ItemTemplate* t = templateOf(e);
  return t ? std::string_view(t->name) : std::string_view();
}
int levelOf(const std::shared_ptr<ItemStands>& e) {
  const ItemTemplate* t = templateOf(e);
  return t ? t->level : 0;
}

// A stall entry's sort key, taken once per sort.
struct StallKey {
  int price;
  std::u16string name;
  int level;
};

// Mode 1 puts the greater first (the name: the smaller), mode 2 the other way; 0 leaves the key
// out. Negative: a goes first.
template <class V>
int byMode(int mode, const V& a, const V& b, bool greaterFirst) {
  if (mode == 0 || a == b) return 0;
  const bool aFirst = (a > b) == greaterFirst;
  return (mode == 1) == aFirst ? -1 : 1;
}

// Whether the text is a whole number (an optional plus, then digits) above kMaxQuantity,
// however many digits it has.
bool aboveMaxQuantity(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
  text.remove_prefix(std::min(text.find_first_not_of('0'), text.size()));
  return text.size() > 5 || (!text.empty() && parseInt(text) > kMaxQuantity);
}

// The "Mua" of each shop window: its Buy menu, the action id as the parent.
template <int Parent>
constexpr ActionRow buyMenuRow() {
  return {Parent, [](GameScr&, const std::any&) { showBuyMenu(Parent); }};
}

const ActionRow kBuyMenuRows[] = {
    buyMenuRow<11005>(),  // the women's gloves shop
    buyMenuRow<11008>(),  // the men's gloves shop
    buyMenuRow<11010>(),  // the women's clothes shop
    buyMenuRow<11012>(),  // the men's clothes shop
    buyMenuRow<11014>(),  // the women's hat shop
    buyMenuRow<11016>(),  // the men's hat shop
    buyMenuRow<11018>(),  // the store's book tab
    buyMenuRow<11020>(),  // the store's first tab
    buyMenuRow<13002>(),  // the store's fashion tab
    buyMenuRow<14019>(),  // the clan shop tab
    buyMenuRow<14022>(),  // the elite shop
};

}  // namespace

ActionRows buyMenuActionRows() {
  return kBuyMenuRows;
}

void GameScr::buyFocused(int typeUI) {
  const std::shared_ptr<Item> item = getItemFocus(typeUI);
  if (!item) return;
  // The item's own list and place, whatever window shows it; the wait dialog stays.
  Service::gI().buyItem(item->typeUI, item->indexUI, 1);
}

void GameScr::buyMoreFocused(int typeUI) {
  actionBuy(getItemFocus(typeUI));
}

void GameScr::actionBuy(const std::shared_ptr<Item>& item) {
  const TextTable& t = mResources::t();
  inputDlg().show(t.INPUT_QUANTITY,
                  std::make_shared<Command>(t.ACCEPT, kBuyQuantity, std::any(item)), kNumberInput);
}

void GameScr::acceptBuyAmount(const std::shared_ptr<Item>& item) {
  const TextTable& t = mResources::t();
  const std::string text = trim(need(inputDlg().tfInput, "no input field").text);
  if (text.empty()) {
    showMessage(t.buyAmountMissingNotice, nullptr, std::make_shared<Command>(t.closeCaption, 1),
                nullptr);
    return;
  }
  // A quantity the request cannot carry is refused with the input message rather than cut to
  // its low 16 bits.
  if (aboveMaxQuantity(text)) {
    GameCanvas::startOKDlg(t.invalidValueNotice);
    return;
  }
  int quantity = 0;
  try {
    quantity = parseInt(text);
  } catch (const GameError&) {
    GameCanvas::endDlg();
    return;
  }
  if (quantity >= 1 && item) Service::gI().buyItem(item->typeUI, item->indexUI, quantity);
  // After the request: its wait dialog goes too.
  GameCanvas::endDlg();
}

void GameScr::standMenu() {
  const TextTable& t = mResources::t();
  showMenu({{t.SORT, 15041}, {t.buyCaption, 15042}});
}

void GameScr::standSortMenu() {
  const TextTable& t = mResources::t();
  showMenu({{t.sortByPriceCaption, 150411},
            {t.sortByNameCaption, 150412},
            {t.sortByLevelCaption, 150413}});
}

void GameScr::sortStands(int key) {
  GameScrState& s = st();
  int* modes[] = {&s.priceSortMode, &s.nameSortMode, &s.levelSortMode};
  if (key < 0 || key > 2) return;
  for (int k = 0; k < 3; ++k)
    if (k != key) *modes[k] = 0;
  int& mode = *modes[key];
  if (mode == 0 || mode == 2)
    mode = 1;
  else if (mode == 1)
    mode = 2;
  applyStandSort();
}

void GameScr::applyStandSort() {
  GameScrState& s = st();
  const int price = s.priceSortMode, name = s.nameSortMode, level = s.levelSortMode;
  if (price == 0 && name == 0 && level == 0) return;
  auto keyOf = [](const std::shared_ptr<ItemStands>& e) {
    return StallKey{priceOf(e), toU16(nameOf(e)), levelOf(e)};
  };
  auto before = [&](const StallKey& a, const StallKey& b) {
    for (int d : {byMode(price, a.price, b.price, true), byMode(name, a.name, b.name, false),
                  byMode(level, a.level, b.level, true)})
      if (d != 0) return d < 0;
    return false;
  };
  stableSortBy(s.arrItemStands, keyOf, before);
}

}  // namespace qel
