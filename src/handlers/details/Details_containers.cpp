// Mount and destiny slots of a character and the own bag, box, worn items and coins
// (-30 / -54, 109, -91, -80, -75, -107, -106, -105, -104).
#include "handlers/Guards.h"
#include "handlers/details/DetailsCases.h"
#include "handlers/details/DetailsShared.h"
#include "platform/GameError.h"
#include "screen/GameScr.h"
#include "ui/InfoMe.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplates.h"

namespace qel::details {

namespace {

constexpr int kMountSlot = 4;

std::shared_ptr<Char> ownOrInMap(int id) {
  std::shared_ptr<Char> me = Char::gIPtr();
  return id == me->charID ? me : GameScr::findCharById(id);
}

// The mount kind from the template id of the mount slot; a new-type mount takes its frames.
void setMountKind(Char& c, int templateId) {
  if (templateId == 485 || templateId == 524) {
    c.isMoto = true;
  } else if (templateId == 443 || templateId == 523) {
    c.isWolf = true;
  } else {
    c.isNewMount = true;
    c.loadNewMountFrames();
  }
}

// Fills slot i of the array from one slot entry (template id -1: the slot stays empty). The
// item is stored before its fields are read, so a cut entry leaves it partly filled.
void readSlot(Char& c, ItemArray& slots, int i, int typeUI, ByteReader& r) {
  int16_t templateId = r.readShort();
  if (templateId == -1) return;
  auto item = std::make_shared<Item>();
  item->template_ = ItemTemplates::get(templateId);
  item->indexUI = i;
  item->typeUI = typeUI;
  item->isLock = true;
  at(slots, i) = item;
  item->upgrade = r.readByte();
  item->expires = r.readLong();
  item->sys = r.readByte();
  if (typeUI == Item::kMountUI && i == kMountSlot)
    setMountKind(c, need(item->template_, "mount template").id);
  readCountedOptions(*item, r);
}

void emptySlot(ItemArray& slots, int index) {
  at(slots, index).reset();
}

}  // namespace

void mountSlots(Message& m) {
  ByteReader& r = m.reader();
  auto c = ownOrInMap(r.readInt());
  if (!c) return;
  c->arrItemMounts = ItemArray(5);
  c->isMotoBehind = c->isMoto = c->isWolf = c->isNewMount = false;
  for (int i = 0; i < 5; ++i) readSlot(*c, c->arrItemMounts, i, Item::kMountUI, r);
}

void destinySlots(Message& m) {
  ByteReader& r = m.reader();
  auto c = ownOrInMap(r.readInt());
  if (!c) return;
  c->textMenhCach = r.readUTF();
  c->activeMenhCach = r.readByte() != 0;
  c->arrItemMenhCach = ItemArray(4);
  for (int i = 0; i < 4; ++i) readSlot(*c, c->arrItemMenhCach, i, Item::kDestinyUI, r);
}

void bagEnlarged(Message& m) {
  ByteReader& r = m.reader();
  Char& me = Char::gI();
  int size = r.readUnsignedByte();
  ItemArray bag(static_cast<size_t>(size));
  for (size_t i = 0; i < me.arrItemBag.size(); ++i)
    at(bag, static_cast<long long>(i)) = me.arrItemBag[i];
  me.arrItemBag = std::move(bag);
  emptySlot(me.arrItemBag, r.readUnsignedByte());
  const auto& t = mResources::t();
  InfoMe::addNotice(t.bagExpandedPrefix + " " + std::to_string(size) + " " + t.cellsWord);
}

void wornEmptied(Message& m) {
  emptySlot(Char::gI().arrItemBody, m.reader().readByte());
}

void boxEmptied(Message& m) {
  emptySlot(Char::gI().arrItemBox, m.reader().readByte());
}

void bagSorted(Message&) {
  Char::gI().bagSort();
}

void boxSorted(Message&) {
  Char::gI().boxSort();
}

void coinsIn(Message& m) {
  int64_t amount = m.reader().readInt();
  Char& me = Char::gI();
  me.xu -= amount;
  me.xuInBox += amount;
}

void coinsOut(Message& m) {
  int64_t amount = m.reader().readInt();
  Char& me = Char::gI();
  me.xuInBox -= amount;
  me.xu += amount;
}

}  // namespace qel::details
