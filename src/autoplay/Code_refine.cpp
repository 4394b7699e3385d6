// The refining upkeep of the worker's pass: the gem refining, the refine list and the stones.
// The steps hold the slot lock throughout, so the reader's rebind of the list never interleaves.
#include <array>

#include "autoplay/Code.h"
#include "autoplay/tasks/AutoLuyenNgoc.h"
#include "net/service/Service.h"
#include "platform/Clock.h"
#include "world/Char.h"
#include "world/Item.h"

namespace qel {

namespace {

struct RefineRow {
  int stone, stones;
  int64_t yen;
};

// By the current refine level, 0 to 8.
constexpr std::array<RefineRow, 9> kRefine{{{455, 3, 150000},
                                            {455, 5, 247500},
                                            {455, 9, 408375},
                                            {456, 4, 673819},
                                            {456, 7, 1111801},
                                            {456, 10, 2056832},
                                            {457, 5, 4010822},
                                            {457, 7, 7420021},
                                            {457, 9, 12243035}}};

constexpr size_t kStoneSlots = 24;

// Moves the last n stones of the list into an array, emptying their bag slots at once.
Service::ItemList takeStones(MyVector<std::shared_ptr<Item>>& stones, int n) {
  Service::ItemList out(kStoneSlots);
  ItemArray& bag = Char::gI().arrItemBag;
  for (int k = 0; k < n; ++k) {
    std::shared_ptr<Item> stone = stones.elementAt(stones.size() - 1);
    out[static_cast<size_t>(k)] = stone;
    if (stone->indexUI >= 0 && static_cast<size_t>(stone->indexUI) < bag.size())
      bag[static_cast<size_t>(stone->indexUI)] = nullptr;
    stones.removeElementAt(stones.size() - 1);
  }
  return out;
}

void fuse(int stone) {
  MyVector<std::shared_ptr<Item>> stones = Char::getListItemByID(stone);
  while (stones.size() >= 9) Service::gI().luyenThachNoWait(takeStones(stones, 9));
}

}  // namespace

bool Code::checkLuyenDa() {
  const int limit = Char::st().aLuyenDaValue;
  for (int k = 0; k < limit - 1; ++k)
    if (Char::countItemQuantity(k) >= 4) return true;
  return false;
}

void Code::gemRefining() {
  CodeState& code = st();
  if (code.isALuyenNgoc && code.aLuyenNgoc) code.aLuyenNgoc->doAuto();
}

void Code::refining() {
  CodeState& code = st();
  auto& list = code.vItemTinhLuyen;
  Char& me = Char::gI();
  for (int i = 0; i < list.size();) {
    std::shared_ptr<Item> item = list.elementAt(i);
    const int level = item ? item->getTinhLuyen() : -1;
    const int64_t now = Clock::now();
    if (item && item->refinePending) {
      // Held until the level is seen higher or the answer is long overdue.
      if (level > item->refineLevelSent || now - item->refineTimeSent >= kRefineAgainMs)
        item->refinePending = false;
      ++i;
      continue;
    }
    if (level < 0 || level > 8) {
      list.removeElementAt(i);
      continue;
    }
    const RefineRow& row = kRefine[static_cast<size_t>(level)];
    MyVector<std::shared_ptr<Item>> stones = Char::getListItemByID(row.stone);
    if (row.yen > me.yen || stones.size() < row.stones) {
      ++i;
      continue;
    }
    Service::gI().tinhLuyenNoWait(item, takeStones(stones, row.stones));
    item->refinePending = true;
    item->refineLevelSent = level;
    item->refineTimeSent = now;
    ++i;
  }
  // Stone fusing, with the free places recounted for the later steps.
  const CharState& set = Char::st();
  if (set.isALuyenTTT && code.freeBagSlots >= 1) {
    fuse(455);
    code.freeBagSlots = Char::countBagNull();
  }
  if (set.isALuyenTTC && code.freeBagSlots >= 1) {
    fuse(456);
    code.freeBagSlots = Char::countBagNull();
  }
}

void Code::refreshTinhLuyenList() {
  auto& list = st().vItemTinhLuyen;
  const ItemArray& bag = Char::gI().arrItemBag;
  for (int i = 0; i < list.size();) {
    std::shared_ptr<Item> entry = list.elementAt(i);
    const int j = entry ? entry->indexUI : -1;
    if (j < 0 || static_cast<size_t>(j) >= bag.size()) {
      ++i;
      continue;
    }
    std::shared_ptr<Item> fresh = bag[static_cast<size_t>(j)];
    const int level = fresh ? fresh->getTinhLuyen() : 9;
    if (!fresh || !(level == -1 || (level >= 0 && level < 9))) {
      list.removeElementAt(i);
      continue;
    }
    list.setElementAt(fresh, i);
    ++i;
  }
}

}  // namespace qel
