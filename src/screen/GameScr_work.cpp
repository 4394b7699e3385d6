// The working slots of the crafting windows and of the own trade offer: the slot map, the quest
// delivery and transfer placements, the Start and Get out menus, every Get out, the equipment
// and skill-key menus and the delivery request.
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "platform/GameError.h"
#include "screen/GameScr.h"
#include "ui/Command.h"
#include "ui/Menu.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"

namespace qel {

namespace {

using S = GameScrState;
using ItemPtr = std::shared_ptr<Item>;
using ItemArray = std::vector<ItemPtr>;

// One working slot: a single item of the screen, or an entry of one of its arrays (the focused
// slot, or a fixed entry).
struct WorkSlot {
  ItemPtr S::*one = nullptr;
  ItemArray S::*many = nullptr;
  int fixed = -1;  // -1: the entry at indexSelect
};

constexpr WorkSlot kMain{&S::itemUpGrade};                   // upgrade, breakthrough, socketing
constexpr WorkSlot kWork{&S::itemSplit};                     // work slot; socketing's gem
constexpr WorkSlot kMaterials{nullptr, &S::arrItemUpGrade};  // their material slots
constexpr WorkSlot kGrid{nullptr, &S::arrItemSplit};         // second grid; delivery slots
constexpr WorkSlot kStones{nullptr, &S::arrItemUpPeal};      // stone training, essence upgrade
constexpr WorkSlot kConvert{nullptr, &S::arrItemConvert};
constexpr WorkSlot kConvertSecondRow{nullptr, &S::arrItemConvert, 2};
constexpr WorkSlot kOffer{nullptr, &S::arrItemTradeMe};

// The slot map: each crafting window's flag and UI types, its single slot and its grid with the
// grid's size and what they take.
struct WorkWindow {
  bool S::*open;
  int typeUI[2];
  WorkSlot single;
  WorkSlot grid;
  int gridSize;
  bool keepsGrid;  // the work slot's Get out leaves the grid's items
};

constexpr WorkSlot kNone{};

const WorkWindow kWorkWindows[] = {
    // equipment; stones and insurance
    {&S::isPaintUpGrade, {10, 31}, kMain, kMaterials, 18, false},  // upgrade
    {&S::isPaintDotPha, {90, 90}, kMain, kMaterials, 18, false},   // breakthrough
    // equipment; stones and insurance; the gem in the work slot
    {&S::isPaintSocket, {47, 47}, kMain, kMaterials, 18, false},  // socketing
    {&S::isPaintConvert, {33, 33}, kNone, kConvert, 3, false},    // conversion
    {&S::isPaintUpPearl, {11, 12}, kNone, kStones, 24, false},    // stone training
    // one stone in slot 12, essences
    {&S::isPaintLuyenThach, {43, 43}, kNone, kStones, 24, false},  // essence upgrade
    // an upgraded item; the stones it would give, a preview
    {&S::isPaintSplit, {13, 13}, kWork, kGrid, 24, false},  // stone split
    // equipment; essences
    {&S::isPaintTinhLuyen, {44, 44}, kWork, kGrid, 24, true},  // refine
    // equipment of upgrade 12 or more; transfer crystals in the first 20 slots
    {&S::isPaintDichChuyen, {45, 45}, kWork, kGrid, 24, true},  // transfer
    // the gem to level; gems
    {&S::isPaintLuyenNgoc, {46, 46}, kWork, kGrid, 24, true},  // gem levelling
    // any items
    {&S::isPaintDelivery, {48, 48}, kNone, kGrid, 18, false},   // quest delivery
    {&S::isPaintGemRoast, {49, 49}, kWork, kNone, 0, false},    // gem polishing
    {&S::isPaintGemExtract, {50, 50}, kWork, kNone, 0, false},  // gem extraction
    // nothing is placed from the bag
    {&S::isPaintKhamNgoc, {53, 53}, kNone, kGrid, 24, true},  // item making
};

const WorkWindow& workWindowOf(int typeUI) {
  for (const WorkWindow& w : kWorkWindows)
    if (w.typeUI[0] == typeUI || w.typeUI[1] == typeUI) return w;
  throw GameError("no working window of that type");
}

// The transfer window's crystal and the slots the crystals may fill.
constexpr int kCrystal = 454;
constexpr int kCrystalSlots = 20;
constexpr int kTransferUpgrade = 12;

ItemPtr* slotOf(S& s, const WorkSlot& w) {
  if (w.one) return &(s.*w.one);
  ItemArray& items = s.*w.many;
  const int i = w.fixed >= 0 ? w.fixed : s.indexSelect;
  if (i < 0 || i >= static_cast<int>(items.size())) return nullptr;
  return &items[static_cast<size_t>(i)];
}

bool anyFilled(const ItemArray& items) {
  for (const ItemPtr& it : items)
    if (it) return true;
  return false;
}

// The item of a working slot back to the bag, the slot emptied; true when it moved. With no
// free bag slot the OK dialog says so and the item stays; an empty slot or a bag slot number
// outside the bag changes nothing.
bool takeOut(const WorkSlot& w) {
  ItemPtr* slot = slotOf(GameScr::st(), w);
  if (!slot || !*slot) return false;
  const int home = (*slot)->indexUI;
  const int bagSize = static_cast<int>(Char::gI().arrItemBag.size());
  if (home < 0 || home >= bagSize) return false;
  if (!GameScr::handBack(*slot)) {
    GameCanvas::startOKDlg(mResources::t().bagFullNotice);
    return false;
  }
  slot->reset();
  return true;
}

// Shows the entries as the popup menu; with none there is no menu to show.
void showEntries(const std::vector<std::shared_ptr<Command>>& entries) {
  if (entries.empty()) return;
  auto items = std::make_shared<CommandList>();
  for (const auto& c : entries) items->addElement(c);
  need(GameCanvas::st().menu, "slot without a menu").show(items);
}

// A Start / Get out menu: the Get out entry (none: left out), then Start when it is offered.
void showWorkMenu(std::shared_ptr<Command> getOut, bool start, int startId) {
  std::vector<std::shared_ptr<Command>> entries;
  if (getOut) entries.push_back(std::move(getOut));
  if (start) entries.push_back(std::make_shared<Command>(mResources::t().BEGIN, startId));
  showEntries(entries);
}

std::shared_ptr<Command> newGetOut(int idAction) {
  return std::make_shared<Command>(mResources::t().MOVEOUT, idAction);
}

// The end of every slot change: left and centre cleared, the command bar recomputed.
void afterSlotChange(GameScr& scr) {
  scr.left.reset();
  scr.center.reset();
  scr.updateCommandForUI();
}

void takeOutAndRecompute(GameScr& scr, const WorkSlot& w) {
  if (takeOut(w)) afterSlotChange(scr);
}

}  // namespace

// --- Placements ---

void GameScr::placeDeliveryItem() {
  S& s = st();
  ItemArray& bag = Char::gI().arrItemBag;
  const int i = s.indexSelect;
  if (i < 0 || i >= static_cast<int>(bag.size()) || !bag[static_cast<size_t>(i)]) return;
  for (ItemPtr& slot : s.*workWindowOf(48).grid.many) {
    if (slot) continue;
    ItemPtr& from = bag[static_cast<size_t>(i)];
    from->indexUI = i;
    slot = std::move(from);
    from.reset();
    afterSlotChange(*this);
    return;
  }
}

void GameScr::placeTransferItem() {
  try {
    S& s = st();
    ItemArray& bag = Char::gI().arrItemBag;
    ItemPtr& from = at(bag, s.indexSelect);
    const ItemTemplate& t = need(need(from, "no item in the slot").template_, "no template");
    const WorkWindow& transfer = workWindowOf(45);
    ItemArray& grid = s.*transfer.grid.many;
    if (t.id == kCrystal) {
      if (grid.empty()) grid.assign(static_cast<size_t>(transfer.gridSize), nullptr);
      for (int k = 0; k < static_cast<int>(grid.size()); ++k) {
        if (k == kCrystalSlots) {
          GameCanvas::startOKDlg(mResources::t().amountFullNotice);
          return;
        }
        ItemPtr& slot = grid[static_cast<size_t>(k)];
        if (slot) continue;
        from->indexUI = s.indexSelect;
        slot = std::move(from);
        from.reset();
        afterSlotChange(*this);
        return;
      }
      return;
    }
    if (from->upgrade < kTransferUpgrade) {
      GameCanvas::startOKDlg(mResources::t().notTransferableNotice);
      return;
    }
    ItemPtr chosen = from;
    chosen->indexUI = s.indexSelect;
    from.reset();
    ItemPtr& work = s.*transfer.single.one;
    // The old work item goes back before the new one takes its place; nothing moves when it
    // cannot.
    if (work && !handBack(work)) {
      from = chosen;
      return;
    }
    work = chosen;
    Service::gI().requestItemInfo(chosen->typeUI, chosen->indexUI);
  } catch (const std::exception& e) {
    printBoundary("GameScr.placeTransferItem", e);
  }
}

// --- Start and Get out menus ---

void GameScr::deliverySlotMenu() {
  const ItemArray& slots = st().*workWindowOf(48).grid.many;
  std::vector<std::shared_ptr<Command>> entries;
  if (anyFilled(slots)) entries.push_back(cmdDeliveryOut);
  const auto& titles = mResources::t().handInTabs;
  if (!slots.empty() && !titles.empty())
    entries.push_back(std::make_shared<Command>(titles[0], 403));
  showEntries(entries);
}

void GameScr::upgradeStoneMenu() {
  const S& s = st();
  showWorkMenu(newGetOut(111001), s.itemUpGrade && anyFilled(s.arrItemUpGrade), 110981);
}

void GameScr::menhCachStoneMenu() {
  const S& s = st();
  showWorkMenu(newGetOut(111001), s.itemUpGrade && anyFilled(s.arrItemUpGrade), 110982);
}

void GameScr::upgradeMainMenu() {
  showWorkMenu(cmdGetOutMain, anyFilled(st().arrItemUpGrade), 110981);
}

void GameScr::menhCachMainMenu() {
  showWorkMenu(cmdGetOutMain, anyFilled(st().arrItemUpGrade), 110982);
}

void GameScr::socketSlotMenu(int kind) {
  const S& s = st();
  std::shared_ptr<Command> getOut = kind == 0   ? cmdSocketGemOut
                                    : kind == 1 ? cmdSocketMainOut
                                    : kind == 2 ? cmdSocketStoneOut
                                                : nullptr;
  showWorkMenu(getOut, s.itemUpGrade && s.itemSplit && anyFilled(s.arrItemUpGrade), 341);
}

void GameScr::essenceSlotMenu() {
  showWorkMenu(newGetOut(111071), anyFilled(st().arrItemUpPeal), 1600);
}

void GameScr::stoneSlotMenu() {
  showWorkMenu(newGetOut(111071), anyFilled(st().arrItemUpPeal), 11062);
}

void GameScr::workSlotMenu() {
  const S& s = st();
  // The stone split window starts with its grid's own Start (the split question).
  showWorkMenu(cmdGetOutWork, s.itemSplit != nullptr, s.isPaintSplit ? 11105 : 111031);
}

void GameScr::splitMenu() {
  ItemPtr* slot = slotOf(st(), kGrid);
  showWorkMenu(slot && *slot ? newGetOut(1605) : nullptr, true, 11105);
}

void GameScr::convertSlotMenu() {
  const ItemArray& slots = st().arrItemConvert;
  for (size_t k = 0; k < slots.size(); ++k) {
    if (!slots[k]) {
      left.reset();
      showWorkMenu(cmdGetOutConvert, false, 0);
      return;
    }
    if (k + 1 == slots.size()) showWorkMenu(cmdGetOutConvert, true, 140131);
  }
}

// --- Get out ---

void GameScr::takeOutGridItem() {
  takeOutAndRecompute(*this, kGrid);
}
void GameScr::takeOutDelivery() {
  takeOutAndRecompute(*this, kGrid);
}
void GameScr::takeOutStone() {
  takeOutAndRecompute(*this, kStones);
}
void GameScr::takeOutMaterial() {
  takeOutAndRecompute(*this, kMaterials);
}
void GameScr::takeOutMain() {
  takeOutAndRecompute(*this, kMain);
}
void GameScr::takeOutConvert() {
  takeOutAndRecompute(*this, kConvert);
}
void GameScr::takeOutConverter() {
  takeOutAndRecompute(*this, kConvertSecondRow);
}

void GameScr::takeOutTradeItem() {
  // A locked or accepted offer is the server's: the item stays in it.
  if (st().typeTrade == 1 || st().typeTrade == 2) return;
  takeOutAndRecompute(*this, kOffer);
}

void GameScr::takeOutSocket(int kind) {
  takeOutAndRecompute(*this, kind == 1 ? kMain : kind == 2 ? kMaterials : kWork);
}

void GameScr::takeOutWork() {
  S& s = st();
  if (!takeOut(kWork)) return;
  // Only some windows keep their grid's items; the stone split's grid is a preview.
  bool keepsGrid = false;
  for (const WorkWindow& w : kWorkWindows) keepsGrid = keepsGrid || (w.keepsGrid && s.*w.open);
  if (!keepsGrid)
    for (ItemPtr& slot : s.arrItemSplit) slot.reset();
  afterSlotChange(*this);
}

// --- Equipment and skill-key menus, the delivery ---

void GameScr::putInBagMenu() {
  showEntries({std::make_shared<Command>(mResources::t().putInBagCaption, 110821)});
}

void GameScr::assignKeyMenu() {
  const auto& keys = mResources::t().assignKeyMenuTexts;
  std::vector<std::shared_ptr<Command>> entries;
  if (keys.size() >= 1) entries.push_back(std::make_shared<Command>(keys[0], 110811));
  if (keys.size() >= 2) entries.push_back(std::make_shared<Command>(keys[1], 110812));
  showEntries(entries);
}

void GameScr::sendDelivery() {
  const ItemArray& slots = st().arrItemSplit;
  if (slots.empty()) return;
  Service::gI().giaodo(slots);
}

}  // namespace qel
