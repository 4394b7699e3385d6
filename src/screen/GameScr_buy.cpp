// Buying from the shop windows: the shops' Buy menus, one piece at once or a typed quantity,
// and the stall list's menus with its in-place sort.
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
  showMenu({{t.gameCS, parent * 10 + 1}, {t.gameCT, parent * 10 + 2}});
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

// Whether mode 1 (a before b wanted when a is greater) or mode 2 asks for an exchange, given
// the comparison of the entry at i with the one at j (negative: i is smaller).
bool wantsExchange(int mode, int cmp) {
  return (mode == 1 && cmp < 0) || (mode == 2 && cmp > 0);
}

int compareInts(int a, int b) {
  return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace

void GameScr::gameHT() {
  showBuyMenu(11020);
}
void GameScr::gameHU() {
  showBuyMenu(11018);
}
void GameScr::gameHV() {
  showBuyMenu(13002);
}
void GameScr::gameEE() {
  showBuyMenu(14019);
}
void GameScr::gameHS() {
  showBuyMenu(14022);
}
void GameScr::gameHW() {
  showBuyMenu(11016);
}
void GameScr::gameHX() {
  showBuyMenu(11014);
}
void GameScr::gameHY() {
  showBuyMenu(11012);
}
void GameScr::gameHZ() {
  showBuyMenu(11010);
}
void GameScr::gameKA() {
  showBuyMenu(11008);
}
void GameScr::gameKB() {
  showBuyMenu(11005);
}

void GameScr::gameAB(int typeUI) {
  const std::shared_ptr<Item> item = getItemFocus(typeUI);
  if (!item) return;
  // The item's own list and place, whatever window shows it; the wait dialog stays.
  Service::gI().buyItem(item->typeUI, item->indexUI, 1);
}

void GameScr::gameAC(int typeUI) {
  actionBuy(getItemFocus(typeUI));
}

void GameScr::actionBuy(const std::shared_ptr<Item>& item) {
  const TextTable& t = mResources::t();
  inputDlg().show(t.INPUT_QUANTITY, std::make_shared<Command>(t.ACCEPT, kBuyQuantity, std::any(item)),
                  kNumberInput);
}

void GameScr::gameAF(const std::shared_ptr<Item>& item) {
  const TextTable& t = mResources::t();
  const std::string text = trim(need(inputDlg().tfInput, "no input field").text);
  if (text.empty()) {
    showMessage(t.gamePN, nullptr, std::make_shared<Command>(t.gameFE, 1), nullptr);
    return;
  }
  int quantity = 0;
  try {
    quantity = parseInt(text);
  } catch (const GameError&) {
    GameCanvas::endDlg();
    return;
  }
  // A quantity the request cannot carry is refused rather than cut to its low 16 bits.
  if (quantity >= 1 && quantity <= kMaxQuantity && item)
    Service::gI().buyItem(item->typeUI, item->indexUI, quantity);
  // After the request: its wait dialog goes too.
  GameCanvas::endDlg();
}

void GameScr::gameEB() {
  const TextTable& t = mResources::t();
  showMenu({{t.SORT, 15041}, {t.gameCS, 15042}});
}

void GameScr::gameEA() {
  const TextTable& t = mResources::t();
  showMenu({{t.gameVB, 150411}, {t.gameVD, 150412}, {t.gameVC, 150413}});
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
  gameDZ();
}

void GameScr::gameDZ() {
  GameScrState& s = st();
  if (s.priceSortMode == 0 && s.nameSortMode == 0 && s.levelSortMode == 0) return;
  auto& list = s.arrItemStands;
  const size_t n = list.size();
  for (size_t i = 0; i + 1 < n; ++i) {
    for (size_t j = i + 1; j < n; ++j) {
      // Each test looks at the entries standing at i and j after the test before it.
      if (wantsExchange(s.priceSortMode, compareInts(priceOf(list[i]), priceOf(list[j]))))
        std::swap(list[i], list[j]);
      if (wantsExchange(s.nameSortMode, -u16compare(nameOf(list[i]), nameOf(list[j]))))
        std::swap(list[i], list[j]);
      if (wantsExchange(s.levelSortMode, compareInts(levelOf(list[i]), levelOf(list[j]))))
        std::swap(list[i], list[j]);
    }
  }
}

}  // namespace qel
