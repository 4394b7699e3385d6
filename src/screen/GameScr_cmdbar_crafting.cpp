// The command bar's rules of the crafting windows: upgrade and breakthrough, conversion, stone
// training and the essence upgrade, the four windows with a single slot and a grid (stone split,
// refine, transfer, gem levelling), the item-making window, socketing, quest delivery, gem
// polishing and gem extraction.
#include <array>
#include <memory>
#include <vector>

#include "screen/GameScr.h"
#include "screen/GameScr_cmdbar.h"
#include "ui/mResources.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"

namespace qel {
namespace cmdbar {

namespace {

using S = GameScrState;
using T = TextTable;

constexpr Key selectKey(int id) {
  return made(&T::SELECT, id);
}
constexpr Key viewKey(int id, bool withItem = false) {
  return made(&T::VIEW, id, withItem);
}
constexpr Key getOutKey(int id) {
  return made(&T::MOVEOUT, id);
}
constexpr Key startKey(int id) {
  return made(&T::BEGIN, id);
}

// The condition turned round.
template <Test Holds>
bool lacks(GameScr& g, const Focus& f) {
  return !Holds(g, f);
}

// A first-row slot holding an item: its Select and its View, the preview off on the large
// layout before the details show.
constexpr Row firstRowItem(int select, Reader read, int selectId, int viewId) {
  return {.menu = 0,
          .title = 1,
          .select = select,
          .read = read,
          .slot = Slot::filled,
          .left = selectKey(selectId),
          .center = viewKey(viewId),
          .large = details(3),
          .preview = Preview::offWhenLarge};
}

bool bothMainAndMaterial(GameScr&, const Focus&) {
  const S& s = GameScr::st();
  return s.itemUpGrade && anyHeld(s.arrItemUpGrade);
}

// --- Upgrade and breakthrough ---

// Whether the main item stands below the level limit the window allows.
bool belowUpMax(GameScr&, const Focus& f) {
  return f.item && f.item->template_ && f.item->upgrade != f.item->getUpMax();
}
bool belowDestinyMax(GameScr&, const Focus& f) {
  return f.item && f.item->template_ && f.item->upgrade != f.item->getUpMaxMenhCach();
}

// The rows of the two windows: their Select ids of slot 0 and of the grid, the start id and
// the level limit.
template <int SelectMain, int SelectMaterial, int Start>
constexpr std::array<Row, 8> upgradeRows(Test belowMax) {
  return {{
      {.menu = 1, .read = bagSlot, .slot = Slot::filled, .left = selectKey(11102)},
      {.menu = 0, .title = 1, .read = mainItem, .slot = Slot::empty, .closesDetails = true},
      firstRowItem(0, mainItem, SelectMain, 11099),
      {.menu = 0,
       .title = 1,
       .select = 1,
       .read = mainItem,
       .slot = Slot::filled,
       .when = belowMax,
       .center = viewKey(110991),
       .large = details(3),
       .preview = Preview::onWhenLarge},
      {.menu = 0, .title = 2, .preview = Preview::off},
      {.menu = 0,
       .title = 2,
       .read = windowSlot<10>,
       .slot = Slot::filled,
       .left = selectKey(SelectMaterial),
       .center = viewKey(11101),
       .large = details(3)},
      {.menu = 0, .title = 2, .read = windowSlot<10>, .slot = Slot::empty, .closesDetails = true},
      {.menu = 0,
       .title = 2,
       .read = windowSlot<10>,
       .slot = Slot::empty,
       .when = bothMainAndMaterial,
       .left = startKey(Start)},
  }};
}

constexpr auto kUpgradeRows = upgradeRows<11098, 11100, 110981>(belowUpMax);
constexpr auto kBreakthroughRows = upgradeRows<11117, 11118, 110982>(belowDestinyMax);

// The breakthrough window lets the bar test the windows after it while its first row offers
// nothing: the main slot empty, a slot other than 0 and 1, or slot 1 at the level limit.
bool breakthroughGoesOn(GameScr& g) {
  const S& s = GameScr::st();
  if (s.indexMenu != 0 || s.indexTitle != 1) return false;
  const auto& main = s.itemUpGrade;
  if (!main || (s.indexSelect != 0 && s.indexSelect != 1)) return true;
  return s.indexSelect == 1 && !belowDestinyMax(g, itemFocus(main));
}

// --- Conversion ---

Focus convertSlot(GameScr&) {
  const S& s = GameScr::st();
  return slotOf(s.arrItemConvert, s.indexSelect);
}
Focus convertSecondRow(GameScr&) {
  const S& s = GameScr::st();
  return slotOf(s.arrItemConvert, s.indexSelect + 2);
}
bool firstRowSlot(GameScr&, const Focus&) {
  const int i = GameScr::st().indexSelect;
  return i == 0 || i == 1;
}

constexpr Row kConvertRows[] = {
    {.menu = 1, .read = bagSlot, .slot = Slot::filled, .left = selectKey(14012)},
    {.menu = 0,
     .title = 1,
     .read = convertSlot,
     .slot = Slot::filled,
     .when = firstRowSlot,
     .left = selectKey(14013),
     .center = viewKey(14016),
     .large = details(3)},
    {.menu = 0, .title = 1, .when = lacks<firstRowSlot>, .closesDetails = true},
    {.menu = 0,
     .title = 2,
     .read = convertSecondRow,
     .slot = Slot::filled,
     .left = getOutKey(140151),
     .center = viewKey(140161),
     .large = details(3)},
    {.menu = 0, .title = 2, .read = convertSecondRow, .slot = Slot::empty, .closesDetails = true},
    {.menu = 0,
     .title = 2,
     .read = convertSecondRow,
     .slot = Slot::empty,
     .when =
         [](GameScr&, const Focus&) {
           const auto& slots = GameScr::st().arrItemConvert;
           for (const auto& item : slots)
             if (!item) return false;
           return !slots.empty();
         },
     .left = startKey(140131)},
};

// --- Stone training and the essence upgrade ---

// Two stones or more are placed (the count stops at two).
bool twoStones(GameScr&, const Focus&) {
  int n = 0;
  for (const auto& item : GameScr::st().arrItemUpPeal)
    if (item && ++n == 2) return true;
  return false;
}

// The rows of the stone training and essence upgrade windows, alike but for their ids and
// counts: a filled slot's Select (Menu holding) or Get out 111071 and its View; an empty slot
// closes the details and offers Start (Start holding); the bag's Select.
template <int Type, Test Menu, Test Start>
constexpr std::array<Row, 7> stoneRows(int menuId, int viewId, int detailsType, int startId,
                                       int bagId) {
  return {{
      {.menu = 0,
       .read = windowSlot<Type>,
       .slot = Slot::filled,
       .when = Menu,
       .left = selectKey(menuId)},
      {.menu = 0,
       .read = windowSlot<Type>,
       .slot = Slot::filled,
       .when = lacks<Menu>,
       .left = getOutKey(111071)},
      {.menu = 0,
       .read = windowSlot<Type>,
       .slot = Slot::filled,
       .center = viewKey(viewId),
       .large = details(detailsType)},
      {.menu = 0, .read = windowSlot<Type>, .slot = Slot::empty, .closesDetails = true},
      {.menu = 0,
       .read = windowSlot<Type>,
       .slot = Slot::empty,
       .when = Start,
       .left = startKey(startId)},
      {.menu = 1, .read = bagSlot, .slot = Slot::filled, .left = selectKey(bagId)},
      {.menu = 1, .read = bagSlot, .slot = Slot::empty, .closesDetails = true},
  }};
}

constexpr auto kStoneRows = stoneRows<11, twoStones, twoStones>(11107, 11108, 3, 11062, 11109);

// The essence window's count: A common essences (455), B rare ones (456), C stones, D the
// template of the last stone met; the walk stops once a recipe is complete.
struct Essences {
  int a = 0, b = 0, c = 0, d = 0;
};

Essences countEssences() {
  Essences e;
  for (const auto& item : GameScr::st().arrItemUpPeal) {
    if (item && item->template_) {
      const ItemTemplate& t = *item->template_;
      if (t.id == 455) {
        ++e.a;
      } else if (t.id == 456) {
        ++e.b;
      } else if (t.type == ItemTemplate::kStone) {
        ++e.c;
        e.d = t.id;
      }
    }
    if (e.a >= 9 || e.b >= 9 || (e.d == 10 && e.a >= 3) || (e.d == 11 && e.b >= 3)) break;
  }
  return e;
}

bool essenceMenu(GameScr&, const Focus&) {
  const Essences e = countEssences();
  return e.a == 9 || e.b == 9 || (e.d == 10 && e.a == 3 && e.c == 1) ||
         (e.d == 11 && e.b == 3 && e.c == 1);
}

bool essenceStart(GameScr&, const Focus&) {
  const Essences e = countEssences();
  return e.a >= 9 || e.b >= 9 || (e.d >= 10 && (e.a >= 3 || e.b >= 3));
}

constexpr auto kEssenceRows = stoneRows<43, essenceMenu, essenceStart>(1601, 1602, 43, 1600, 1603);

// --- Stone split, refine, transfer and gem levelling ---

template <int Level>
bool workAtLeast(GameScr&, const Focus&) {
  const auto& work = GameScr::st().itemSplit;
  return work && work->upgrade >= Level;
}
template <int Level>
bool workBelow(GameScr&, const Focus& f) {
  return f.item && f.item->upgrade < Level;
}

// The single slot's rows: Select 11103 from the level given (0: always), below it the prebuilt
// Get out; its View with the item; an empty slot's View without one.
template <int Level>
constexpr std::array<Row, 4> singleSlotRows() {
  return {{
      {.menu = 0,
       .title = 1,
       .read = workItem,
       .slot = Slot::filled,
       .when = workAtLeast<Level>,
       .left = selectKey(11103)},
      {.menu = 0,
       .title = 1,
       .read = workItem,
       .slot = Slot::filled,
       .when = workBelow<Level>,
       .left = prebuilt(&GameScr::cmdGetOutWork)},
      {.menu = 0,
       .title = 1,
       .read = workItem,
       .slot = Slot::filled,
       .center = viewKey(11104, true),
       .large = details(3)},
      {.menu = 0,
       .title = 1,
       .read = workItem,
       .slot = Slot::empty,
       .center = viewKey(11104),
       .large = nothingOnLarge(),
       .closesDetails = true},
  }};
}

// The whole table of one of the four windows: the bag's Select id, the single slot's level, the
// grid's Get out (refine and gem levelling), the grid's key (Start 11105 or Select 1604) from
// the work item's level.
template <int BagSelect, int Level, bool GridGetOut, int GridKey, int GridLevel>
constexpr auto workRows() {
  std::array<Row, 9 + GridGetOut> rows{};
  size_t n = 0;
  rows[n++] = {.menu = 1, .read = bagSlot, .slot = Slot::filled, .left = selectKey(BagSelect)};
  rows[n++] = {.menu = 1, .read = bagSlot, .slot = Slot::empty, .closesDetails = true};
  for (const Row& r : singleSlotRows<Level>()) rows[n++] = r;
  if constexpr (GridGetOut)
    rows[n++] = {
        .menu = 0, .title = 2, .read = splitSlot, .slot = Slot::filled, .left = getOutKey(1605)};
  rows[n++] = {.menu = 0,
               .title = 2,
               .read = splitSlot,
               .slot = Slot::filled,
               .center = viewKey(11104, true),
               .large = details(3)};
  rows[n++] = {
      .menu = 0, .title = 2, .read = splitSlot, .slot = Slot::empty, .closesDetails = true};
  rows[n++] = {.menu = 0,
               .title = 2,
               .when = workAtLeast<GridLevel>,
               .left = GridKey == 11105 ? startKey(GridKey) : selectKey(GridKey)};
  return rows;
}

constexpr auto kSplitRows = workRows<11106, 1, false, 11105, 1>();
constexpr auto kRefineRows = workRows<11106, 0, true, 1604, 0>();
constexpr auto kTransferRows = workRows<1606, 12, false, 1604, 12>();
constexpr auto kGemLevelRows = workRows<222, 0, true, 1604, 0>();

// --- Socketing ---

constexpr Row kSocketRows[] = {
    {.menu = 1, .read = bagSlot, .slot = Slot::filled, .left = selectKey(337)},
    {.menu = 0,
     .title = 1,
     .when =
         [](GameScr&, const Focus&) {
           const S& s = GameScr::st();
           return !s.itemSplit && !s.itemUpGrade;
         },
     .closesDetails = true},
    firstRowItem(0, workItem, 338, 335),
    firstRowItem(1, mainItem, 344, 336),
    {.menu = 0, .title = 2, .preview = Preview::off},
    {.menu = 0,
     .title = 2,
     .read = windowSlot<47>,
     .slot = Slot::filled,
     .left = selectKey(345),
     .center = viewKey(11101),
     .large = details(3)},
    {.menu = 0, .title = 2, .read = windowSlot<47>, .slot = Slot::empty, .closesDetails = true},
    {.menu = 0,
     .title = 2,
     .read = windowSlot<47>,
     .slot = Slot::empty,
     .when = [](GameScr& g,
                const Focus& f) { return GameScr::st().itemSplit && bothMainAndMaterial(g, f); },
     .left = startKey(341)},
};

// --- Quest delivery, gem polishing and gem extraction ---

// The hand-over key's caption: the delivery window's first title text.
std::string handOverCaption() {
  const auto& titles = mResources::t().handInTabs;
  return titles.empty() ? std::string() : titles[0];
}

constexpr Row kDeliveryRows[] = {
    {.menu = 0, .preview = Preview::off},
    {.menu = 0,
     .read = windowSlot<48>,
     .slot = Slot::filled,
     .left = selectKey(401),
     .center = viewKey(11101),
     .large = details(3)},
    {.menu = 0,
     .read = windowSlot<48>,
     .slot = Slot::empty,
     .when = [](GameScr&, const Focus&) { return anyHeld(GameScr::st().arrItemSplit); },
     .left = madeBy(handOverCaption, 403)},
    {.menu = 1, .read = bagSlot, .slot = Slot::filled, .left = selectKey(400)},
};

constexpr Row kGemServiceRows[] = {
    {.menu = 0,
     .read = workItem,
     .slot = Slot::filled,
     .left = selectKey(11103),
     .center = viewKey(11104, true),
     .large = details(3)},
    {.menu = 0,
     .read = workItem,
     .slot = Slot::empty,
     .center = viewKey(11104),
     .large = nothingOnLarge(),
     .closesDetails = true},
    {.menu = 1, .read = bagSlot, .slot = Slot::filled, .left = selectKey(405)},
    {.menu = 1, .read = bagSlot, .slot = Slot::empty, .closesDetails = true},
};

}  // namespace

constexpr RuleSet kUpgrade{&S::isPaintUpGrade, kUpgradeRows};
constexpr RuleSet kConvert{&S::isPaintConvert, kConvertRows};
constexpr RuleSet kBreakthrough{&S::isPaintDotPha, kBreakthroughRows, false, breakthroughGoesOn};
constexpr RuleSet kSplit{&S::isPaintSplit, kSplitRows};
constexpr RuleSet kRefine{&S::isPaintTinhLuyen, kRefineRows};
constexpr RuleSet kTransfer{&S::isPaintDichChuyen, kTransferRows};
constexpr RuleSet kStones{&S::isPaintUpPearl, kStoneRows};
constexpr RuleSet kEssences{&S::isPaintLuyenThach, kEssenceRows};
constexpr RuleSet kItemMaking{&S::isPaintKhamNgoc, {}};
constexpr RuleSet kGemLevels{&S::isPaintLuyenNgoc, kGemLevelRows};
constexpr RuleSet kSocketing{&S::isPaintSocket, kSocketRows};
constexpr RuleSet kDelivery{&S::isPaintDelivery, kDeliveryRows};
constexpr RuleSet kPolishing{&S::isPaintGemRoast, kGemServiceRows};
constexpr RuleSet kExtraction{&S::isPaintGemExtract, kGemServiceRows};

}  // namespace cmdbar
}  // namespace qel
