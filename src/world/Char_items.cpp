// Queries over the own character's bag and box. Each is one pass from slot 0 up; before the bag
// exists (an empty array) they answer as for an empty bag.
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"

namespace qel {

namespace {

// Returns a reference to the live array, so a caller must not keep it across a change of the bag.
const ItemArray& bag() {
  return Char::gI().arrItemBag;
}

bool isOf(const std::shared_ptr<Item>& item, int templateId) {
  return item && item->template_ && item->template_->id == templateId;
}

// Returns the lowest matching slot, or -1 if there is none. With unlockedOnly, locked items are
// passed over and the search goes on behind them.
int firstIndexOf(int templateId, bool unlockedOnly) {
  const auto& b = bag();
  for (size_t i = 0; i < b.size(); ++i)
    if (isOf(b[i], templateId) && !(unlockedOnly && b[i]->isLock)) return static_cast<int>(i);
  return -1;
}

int countNull(const ItemArray& a) {
  int n = 0;
  for (const auto& item : a) n += item ? 0 : 1;
  return n;
}

}  // namespace

int Char::countBagNull() {
  return countNull(bag());
}

int Char::countEmptyBoxSlots() {
  return countNull(gI().arrItemBox);
}

// A stackable item counts with its quantity, any other as 1: a stack of 20 and a stack of 5 give
// 25, two single pieces give 2.
int Char::countItemQuantity(int templateId) {
  int n = 0;
  for (const auto& item : bag())
    if (isOf(item, templateId)) n += item->template_->isUpToUp ? item->quantity : 1;
  return n;
}

std::shared_ptr<Item> Char::findItemById(int templateId) {
  const int i = firstIndexOf(templateId, false);
  return i < 0 ? nullptr : bag()[static_cast<size_t>(i)];
}

int Char::findItemIndexById(int templateId) {
  return firstIndexOf(templateId, false);
}

bool Char::hasItem(int templateId) {
  return firstIndexOf(templateId, false) >= 0;
}

std::shared_ptr<Item> Char::findUnlockedItem(int templateId) {
  const int i = firstIndexOf(templateId, true);
  return i < 0 ? nullptr : bag()[static_cast<size_t>(i)];
}

// The list shares the items with the bag, so changing one through the list changes it in the bag
// too.
MyVector<std::shared_ptr<Item>> Char::getListItemByID(int templateId) {
  MyVector<std::shared_ptr<Item>> out;
  for (const auto& item : bag())
    if (isOf(item, templateId)) out.addElement(item);
  return out;
}

// Adds the upClothe value of each stone with an id from 0 to 4. If upClothe began with 1, 4, 16,
// two stones of id 0 and one of id 2 would give 18.
int Char::countStonePoints() {
  const auto& upClothe = GameScr::st().upClothe;
  int sum = 0;
  for (const auto& item : bag()) {
    if (!item || !item->template_) continue;
    const auto& t = *item->template_;
    if (t.type != ItemTemplate::kStone || t.id >= 5) continue;
    // An id beyond the end of upClothe adds nothing, which also covers a table that is still
    // empty.
    if (t.id >= 0 && t.id < static_cast<int>(upClothe.size()))
      sum += upClothe[static_cast<size_t>(t.id)];
  }
  return sum;
}

}  // namespace qel
