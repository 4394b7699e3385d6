/*
 * Applies pet items, a pet monster or a count-down from one message. readSubCommand takes the
 * first byte to choose a branch, which goes on from the same reader, so fields must be read in the
 * order sent. Both pet branches begin with a character id and change nothing when ownOrInMap finds
 * nobody.
 */
#include "handlers/Readmsg.h"

#include "handlers/Guards.h"
#include "handlers/details/DetailsShared.h"
#include "platform/GameError.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/CharCountDown.h"
#include "world/Item.h"
#include "world/ItemTemplates.h"
#include "world/Mob.h"

namespace qel {

namespace {

std::shared_ptr<Char> ownOrInMap(int id) {
  std::shared_ptr<Char> me = Char::gIPtr();
  return id == me->charID ? me : GameScr::findCharById(id);
}

void petItems(ByteReader& r) {
  std::shared_ptr<Char> c = ownOrInMap(r.readInt());
  if (!c) return;
  c->arrItemViThu = std::vector<std::shared_ptr<Item>>(5);
  for (int i = 0; i < 5; ++i) {
    int16_t templateId = r.readShort();
    // A negative id is an empty slot with no further fields: the entry stays null and the next
    // short belongs to the next slot.
    if (templateId < 0) continue;
    auto item = std::make_shared<Item>();
    item->indexUI = i;
    item->typeUI = Item::kDestinyUI;
    item->template_ = ItemTemplates::get(templateId);
    // Stored before its other fields are read, so a read failing below keeps this item and the
    // earlier ones.
    c->arrItemViThu[static_cast<size_t>(i)] = item;
    item->upgrade = r.readByte();
    item->expires = r.readLong();
    item->sys = r.readByte();
    details::readCountedOptions(*item, r);
  }
}

void petMonster(ByteReader& r) {
  std::shared_ptr<Char> c = ownOrInMap(r.readInt());
  if (!c) return;
  int templateId = r.readShort();
  bool flag = r.readUnsignedByte() != 0;
  if (templateId < 1) {
    c->mobVithu.reset();
    return;
  }
  // Placed 40 less than the character's y: cy 300 gives 260.
  c->mobVithu = std::make_shared<Mob>(-1, false, false, false, false, false, templateId, 1, 0, 0, 0,
                                      static_cast<int16_t>(c->cx), static_cast<int16_t>(c->cy - 40),
                                      4, 0, flag, false);
  c->mobVithu->status = 5;
}

}  // namespace

Readmsg& Readmsg::gI() {
  auto& s = Slot::current().state<ReadmsgState>();
  if (!s.instance) s.instance = std::make_shared<Readmsg>();
  return *s.instance;
}

void Readmsg::readSubCommand(Message& msg) {
  ByteReader& r = msg.reader();
  switch (r.readByte()) {
    // Running out of memory still passes through these guards.
    case 0: quietly([&] { petItems(r); }); break;
    case 1: ordinary("Readmsg.readSubCommand", [&] { petMonster(r); }); break;
    case 2: quietly([&] { CharCountDown::readAnnouncement(r); }); break;
    default: break;
  }
}

}  // namespace qel
