// Stone combining, upgrades, refining and gem requests.
#include <initializer_list>

#include "net/service/Service.h"
#include "world/Item.h"

namespace qel {

// Compares by value in list order; an empty list gives false. isOneOf(456, {455, 456}) passes over
// 455 and returns true at 456.
static bool isOneOf(int id, std::initializer_list<int> ids) {
  for (int v : ids)
    if (v == id) return true;
  return false;
}

void Service::crystalCollect(const ItemList& items) {
  // The body is the same index list that crystalCollectLock sends; only the label and the number,
  // 19 here and 20 there, differ.
  waitEmit("Service.crystalCollect", 19, [&](ByteWriter& w) { writeIndexList(w, items); });
}

void Service::crystalCollectLock(const ItemList& items) {
  waitEmit("Service.crystalCollectLock", 20, [&](ByteWriter& w) { writeIndexList(w, items); });
}

void Service::upgradeItem(const ItemPtr& item, const ItemList& items, bool variant) {
  waitEmit("Service.upgradeItem", 21, [&](ByteWriter& w) {
    // The flag goes ahead of the item index; upgradeItemMenhCach sends the same body without it,
    // so there the index comes first.
    w.writeBoolean(variant);
    w.writeByte(needItem(item).indexUI);
    writeIndexList(w, items);
  });
}

void Service::upgradeItemMenhCach(const ItemPtr& item, const ItemList& items) {
  waitEmit("Service.upgradeItemMenhCach", -94, [&](ByteWriter& w) {
    w.writeByte(needItem(item).indexUI);
    writeIndexList(w, items);
  });
}

// Builds and sends the message for both the waiting and the no-wait caller. No count is written,
// so the body is just a run of index bytes. Items of templates 456, 10, 11, 455 at indexes 3, 5,
// 6, 8 give 5, 3, 8: the first loop stops after 5, the second adds both essences in list order.
void Service::buildLuyenthach(const ItemList& items) {
  auto m = newMessage(110, kPlain);
  auto& w = m->writer();
  // The first stone of template 10 or 11 only, then every essence of 455 or 456.
  for (const auto& it : items) {
    if (it && isOneOf(templateId(*it), {10, 11})) {
      w.writeByte(it->indexUI);
      break;
    }
  }
  for (const auto& it : items) {
    if (it && isOneOf(templateId(*it), {455, 456})) w.writeByte(it->indexUI);
  }
  send(m);
}

void Service::luyenthach(const ItemList& items) {
  waitRequest("Service.luyenthach", [&] { buildLuyenthach(items); });
}

void Service::luyenThachNoWait(const ItemList& items) {
  request("Service.luyenThachNoWait", [&] { buildLuyenthach(items); });
}

void Service::buildTinhluyen(const ItemPtr& item, const ItemList& items) {
  auto m = newMessage(111, kPlain);
  auto& w = m->writer();
  w.writeByte(needItem(item).indexUI);
  for (const auto& it : items) {
    // Template 457 is taken here but not in buildLuyenthach; null entries and other templates are
    // skipped without an error.
    if (it && isOneOf(templateId(*it), {455, 456, 457})) w.writeByte(it->indexUI);
  }
  send(m);
}

void Service::tinhluyen(const ItemPtr& item, const ItemList& items) {
  waitRequest("Service.tinhluyen", [&] { buildTinhluyen(item, items); });
}

void Service::tinhLuyenNoWait(const ItemPtr& item, const ItemList& items) {
  request("Service.tinhLuyenNoWait", [&] { buildTinhluyen(item, items); });
}

// The mode byte decides what follows it. Mode 0 alone reads first, so its value has no effect in
// the others; items is read in modes 0 and 1.
void Service::buildNgockham(int mode, const ItemPtr& first, const ItemPtr& second,
                            const ItemList& items) {
  auto m = newMessage(124, kPlain);
  auto& w = m->writer();
  w.writeByte(mode);
  switch (mode) {
    case 0:  // inlay: equipment, gem, stones
      w.writeByte(needItem(first).indexUI);
      w.writeByte(needItem(second).indexUI);
      writeIndexList(w, items);
      break;
    case 1:  // gem levelling: gem, materials
      w.writeByte(needItem(second).indexUI);
      writeIndexList(w, items);
      break;
    case 2:  // gem roasting
    case 3:  // gem extraction
      w.writeByte(needItem(second).indexUI);
      break;
    // The message still goes out for another mode, holding the mode byte alone.
    default: break;
  }
  send(m);
}

void Service::ngockham(int mode, const ItemPtr& first, const ItemPtr& second,
                       const ItemList& items) {
  waitRequest("Service.ngockham", [&] { buildNgockham(mode, first, second, items); });
}

void Service::ngocKhamNoWait(int mode, const ItemPtr& first, const ItemPtr& second,
                             const ItemList& items) {
  request("Service.ngocKhamNoWait", [&] { buildNgockham(mode, first, second, items); });
}

}  // namespace qel
