// The stone training and essence upgrade windows: putting stones and essences in, and the Start
// checks before their requests.
#include <memory>
#include <string>
#include <vector>

#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "platform/GameError.h"
#include "platform/Log.h"
#include "screen/GameScr.h"
#include "screen/GameScr_actions.h"
#include "screen/GameScr_upgrade_terms.h"
#include "ui/Command.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"

namespace qel {

namespace {

using ItemPtr = std::shared_ptr<Item>;
using ItemArray = std::vector<ItemPtr>;

// Stone levels are compared with template ids directly: a stone's template id serves as its level
// throughout the checks below.
constexpr int kTopStone = 11;  // the highest stone level
constexpr int kLowStone = 10;  // the lowest stone the essence upgrade takes
// Template ids of the essences. The first two can be placed; the third only selects a more
// specific refusal text.
constexpr int kCommon = 455, kRare = 456, kRefused = 457;
constexpr int kStoneSlot = 12;  // the essence upgrade window's stone slot
constexpr int kCloseRecompute = 2, kClose = 1;
// Answer ids for the training question: the first is its No, the other two its Yes for coin-only
// payment and for the other payment.
constexpr int kNoAnswer = 8882, kCollect = 88813, kCollectLock = 88814;

// The standard message with one centre "Đóng" of the action.
void message(const std::string& text, int action) {
  showMessage(text, nullptr, std::make_shared<Command>(mResources::t().closeCaption, action),
              nullptr);
}

bool isStone(const Item& item) {
  return item.template_ && item.template_->type == ItemTemplate::kStone;
}
// The -1 for an item without a template equals none of the ids compared here, so such an item
// counts as neither stone nor essence.
int templateId(const Item& item) {
  return item.template_ ? item.template_->id : -1;
}

// Returns a reference into the bag, so that a caller can empty the slot itself and not just a copy
// of its pointer.
ItemPtr& focusedBagSlot() {
  return at(Char::gI().arrItemBag, GameScr::st().indexSelect);
}

// The focused bag item into `slot`, its bag slot emptied and its number kept in indexUI.
void takeFromBag(ItemPtr& slot) {
  // The bag slot must be filled, which both placements check first. Whatever `slot` held is
  // overwritten, so a caller replacing an item has to keep its own pointer to it.
  ItemPtr& from = focusedBagSlot();
  from->indexUI = GameScr::st().indexSelect;
  slot = std::move(from);
  from.reset();
}

void recompute(GameScr& scr) {
  scr.left.reset();
  scr.center.reset();
  scr.updateCommandForUI();
}

// The stone training's result index for a total: above the highest entry the total strictly
// exceeds (the last entry stands for the one before it), 0 when it exceeds none.
int64_t resultIndex(const std::vector<int>& crystals, int64_t total) {
  const int64_t n = static_cast<int64_t>(crystals.size());
  int64_t k = -1;
  // Walks down from the top, so the first hit is the highest entry exceeded. With entries 10, 50,
  // 200 a total of 60 stops at index 1 and gives 2, while exactly 50 stops at index 0 and gives 1.
  for (int64_t i = n - 1; i >= 0; --i)
    if (total > crystals[static_cast<size_t>(i)]) {
      k = i;
      break;
    }
  // Keeps the result inside the table: with entries 10, 50, 200 a total of 300 stops at index 2,
  // is moved to 1 and gives 2, the last index.
  if (k == n - 1) k = n - 2;
  return k + 1;
}

}  // namespace

void GameScr::placeTrainingStone() {
  guard("GameScr.placeTrainingStone", [&] {
    const ItemPtr item = focusedBagSlot();
    if (!item) return;
    const TextTable& t = mResources::t();
    if (!isStone(*item)) return message(t.onlyStonesNotice, kCloseRecompute);
    for (ItemPtr& slot : st().arrItemUpPeal)
      if (!slot) {
        takeFromBag(slot);
        return recompute(*this);
      }
    message(t.amountFullNotice, kCloseRecompute);
  });
}

void GameScr::startStoneTraining() {
  guard("GameScr.startStoneTraining", [&] {
    const GameScrState& s = st();
    const TextTable& t = mResources::t();
    int64_t total = 0;
    int count = 0;
    bool bound = false, unbound = false, valueless = false;
    for (const ItemPtr& it : s.arrItemUpPeal) {
      if (!it) continue;
      if (templateId(*it) == kTopStone) return message(t.stoneMaxedNotice, kClose);
      // A stone without a value adds 0 to the total but still counts towards the two needed; the
      // flag makes the log line below mention it.
      const auto value = upgrade::entry(s.crystals, templateId(*it));
      valueless = valueless || !value;
      total += value.value_or(0);
      ++count;
      (it->isLock ? bound : unbound) = true;
    }
    if (count < 2) return message(t.needTwoStonesNotice, kClose);
    const int64_t index = resultIndex(s.crystals, total);
    const auto price = upgrade::entry(s.coinUpCrystals, index);
    if (valueless || !price)
      printLine("GameScr.startStoneTraining: stone values or the price at " +
                std::to_string(index) + " missing in the game data; left to the server");
    const Char& me = Char::gI();
    const bool coinOnly = s.isCoinUpPearl;
    // An unknown price never counts as short, so the request still goes out and the server
    // decides.
    const bool short_ =
        price && (coinOnly ? *price > me.xu : upgrade::coinsShort(*price, me.xu, me.yen));
    if (short_) return message(t.trainCoinsShortNotice, kClose);
    // Asks when the chosen payment meets a stone of the other kind: a bound one with coin-only
    // payment, an unbound one otherwise. The request is then left to the Yes answer.
    if (coinOnly ? bound : unbound)
      return GameCanvas::startYesNoDlg(t.trainLocksStonesQuestion,
                                       coinOnly ? kCollect : kCollectLock, s.arrItemUpPeal,
                                       kNoAnswer);
    if (coinOnly)
      Service::gI().crystalCollect(s.arrItemUpPeal);
    else
      Service::gI().crystalCollectLock(s.arrItemUpPeal);
  });
}

void GameScr::placeEssence() {
  guard("GameScr.placeEssence", [&] {
    const ItemPtr item = focusedBagSlot();
    if (!item) return;
    const TextTable& t = mResources::t();
    const bool stone = isStone(*item);
    const int id = templateId(*item);
    if (!stone && id != kCommon && id != kRare)
      return message(id == kRefused ? t.onlyLowEssencesNotice : t.onlyStonesEssencesNotice,
                     kCloseRecompute);
    if (stone && id < kLowStone) return GameCanvas::startOKDlg(t.stoneElevenUpNotice);
    ItemArray& slots = st().arrItemUpPeal;
    // Null when the array has no such slot; a stone is then not placed at all.
    ItemPtr* stoneSlot = kStoneSlot < static_cast<int>(slots.size()) ? &slots[kStoneSlot] : nullptr;
    int essences = 0, lastEssence = -1;
    ItemPtr* empty = nullptr;
    // One walk gathers the first empty slot, the number of essences and the kind of the last one.
    // Stones are left out of the count.
    for (ItemPtr& slot : slots) {
      if (!slot) {
        if (!empty) empty = &slot;
        continue;
      }
      if (isStone(*slot)) continue;
      ++essences;
      lastEssence = templateId(*slot);
    }
    if (!empty) return message(t.amountFullNotice, kCloseRecompute);
    if (stone) {
      if (!stoneSlot) return;
      // The old stone is held here because the next call overwrites its slot. It is handed back
      // only after the new stone has left the bag.
      const ItemPtr old = *stoneSlot;
      takeFromBag(*stoneSlot);
      if (old) handBack(old);
    } else if (essences > 0 && id != lastEssence) {
      GameCanvas::startOKDlg(t.sameEssenceKindNotice);
    } else if ((stoneSlot && *stoneSlot && essences >= 3) || essences >= 9) {
      // With a stone in its slot a fourth essence is refused, without one a tenth. A stone added
      // after the essences is not checked against their number here; the Start check counts again.
      GameCanvas::startOKDlg(t.tooManyEssencesNotice);
    } else {
      takeFromBag(*empty);
    }
    recompute(*this);
  });
}

void GameScr::startLuyenThach() {
  guard("GameScr.startLuyenThach", [&] {
    const GameScrState& s = st();
    const TextTable& t = mResources::t();
    // `stone` stays 0 when none is placed, so the recipe rules tied to a stone level do not apply
    // then.
    int common = 0, rare = 0, stones = 0, stone = 0;
    for (const ItemPtr& it : s.arrItemUpPeal) {
      if (!it) continue;
      const int id = templateId(*it);
      if (id == kCommon) ++common;
      if (id == kRare) ++rare;
      if (isStone(*it)) ++stones, stone = id;
    }
    // The first rule that matches supplies the text. A level 10 stone with three common essences
    // passes but with three rare ones is refused; for level 11 it is the reverse. Without a stone,
    // three to nine essences of one kind pass.
    const std::string* text = nullptr;
    if (stones >= 2)
      text = &t.oneStoneOnlyNotice;
    else if (common >= 10 || rare >= 10 || (stone >= kLowStone && (common >= 4 || rare >= 4)))
      text = &t.tooManyEssencesNotice;
    else if (common + rare < 3)
      text = &t.needThreeEssencesNotice;
    else if ((stone == kLowStone && rare == 3) || (stone == kTopStone && common == 3))
      text = &t.essenceRecipeNotice;
    if (text) return GameCanvas::startOKDlg(*text);
    Service::gI().luyenthach(s.arrItemUpPeal);
  });
}

}  // namespace qel
