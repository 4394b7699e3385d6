// The hub's item lists: the pick, delete and throw arrays, the use list and the refine list.
#include <algorithm>

#include "autoplay/Code.h"
#include "platform/Slot.h"

namespace qel {

// A negative entry is a free cell. The search for a duplicate comes first, so adding a listed id
// changes nothing. Adding 9 to [5, -1, 7] gives [5, 9, 7].
void Code::addTo(std::vector<int16_t>& list, int16_t templateId) {
  if (std::find(list.begin(), list.end(), templateId) != list.end()) return;
  auto free = std::find_if(list.begin(), list.end(), [](int16_t v) { return v < 0; });
  if (free != list.end()) {
    *free = templateId;
    return;
  }
  // Grown aside and put in place whole.
  std::vector<int16_t> grown(list.size() + 10, -1);
  std::copy(list.begin(), list.end(), grown.begin());
  // The old size is the index of the first new cell: a full list of 10 becomes 20 long, with the
  // id at index 10 and nine free cells after it.
  grown[list.size()] = templateId;
  list = std::move(grown);
}

// Leaves a free cell behind, so the length and the places of the other ids stay the same until
// compact runs.
void Code::removeFrom(std::vector<int16_t>& list, int16_t templateId) {
  std::replace(list.begin(), list.end(), templateId, static_cast<int16_t>(-1));
}

// Moves the positive ids into earlier free cells and keeps their order: [-1, 5, -1, 7] becomes [5,
// -1, -1, 7], then [5, 7, -1, -1].
void Code::compact(std::vector<int16_t>& list) {
  for (size_t i = 1; i < list.size(); ++i) {
    if (list[i] < 1) continue;
    // Only the cells before i are searched, so an id never moves towards the end; reaching the
    // limit means there is no gap to fill.
    auto hole = std::find(list.begin(), list.begin() + static_cast<long>(i), int16_t{-1});
    if (hole == list.begin() + static_cast<long>(i)) continue;
    *hole = list[i];
    list[i] = -1;
  }
}

void Code::addPickItem(int16_t templateId) {
  SlotScope scope;
  addTo(st().arrItemPickUp, templateId);
}

void Code::addDelItem(int16_t templateId) {
  SlotScope scope;
  addTo(st().arrItemDel, templateId);
}

void Code::addThrowItem(int16_t templateId) {
  SlotScope scope;
  addTo(st().arrItemThrow, templateId);
}

void Code::removePickItem(int16_t templateId) {
  SlotScope scope;
  removeFrom(st().arrItemPickUp, templateId);
}

void Code::removeDelItem(int16_t templateId) {
  SlotScope scope;
  removeFrom(st().arrItemDel, templateId);
}

void Code::removeThrowItem(int16_t templateId) {
  SlotScope scope;
  removeFrom(st().arrItemThrow, templateId);
}

void Code::sortPickItem() {
  SlotScope scope;
  compact(st().arrItemPickUp);
}

void Code::sortDelItem() {
  SlotScope scope;
  compact(st().arrItemDel);
}

void Code::sortThrowItem() {
  SlotScope scope;
  compact(st().arrItemThrow);
}

void Code::addItemUse(int templateId) {
  auto& list = st().vItemUse;
  // Held until the return, so the check and the add are one step and two callers cannot both find
  // the id absent.
  auto lock = list.lock();
  if (!list.contains(templateId)) list.addElement(templateId);
}

void Code::removeItemUse(int templateId) {
  st().vItemUse.removeElement(templateId);
}

bool Code::isItemInUse(int templateId) {
  return st().vItemUse.contains(templateId);
}

void Code::addTinhLuyenItem(const std::shared_ptr<Item>& item) {
  auto& list = st().vItemTinhLuyen;
  auto lock = list.lock();
  if (!list.contains(item)) list.addElement(item);
}

}  // namespace qel
