// The full details of one character, shown by the personal information panel (93).
#include <memory>
#include <string>

#include "handlers/Guards.h"
#include "handlers/social/SocialCases.h"
#include "platform/GameError.h"
#include "platform/Log.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/ItemTemplates.h"
#include "world/NameTags.h"

namespace qel::social {

namespace {

constexpr int kBlocks = 3, kBlockSlots = 16, kBodySlots = kBlocks * kBlockSlots;
constexpr int kWeaponSlot = 1, kBodySlot = 2, kLegSlot = 6;

// One worn-item entry of block b: an unknown template or a slot outside the array still takes
// its upgrade and element bytes and leaves only that entry out, so the entries after it read in
// step.
void readWorn(ByteReader& in, Char& c, int block) {
  const int16_t id = in.readShort();
  if (id < 0) return;
  const int8_t upgrade = in.readByte();
  const int8_t sys = in.readByte();
  std::shared_ptr<ItemTemplate> t = ItemTemplates::get(id);
  if (!t) {
    printErrLine("worn item: no template " + std::to_string(id));
    return;
  }
  const int slot = t->type + kBlockSlots * block;
  if (slot < 0 || slot >= kBodySlots) {
    printErrLine("worn item: slot " + std::to_string(slot) + " outside the body");
    return;
  }
  auto item = std::make_shared<Item>();
  item->indexUI = slot;
  item->typeUI = Item::kBodyUI;
  item->template_ = t;
  item->isLock = true;
  item->upgrade = upgrade;
  item->sys = sys;
  c.arrItemBody[static_cast<size_t>(slot)] = item;
  if (slot == kWeaponSlot) c.wp = t->part;
  if (slot == kBodySlot) c.body = t->part;
  if (slot == kLegSlot) c.leg = t->part;
}

}  // namespace

void playerPanel(Message& m) {
  ByteReader& in = m.reader();
  const int id = in.readInt();
  std::shared_ptr<Char> viewed;
  if (id == Char::gI().charID) {
    // The own values are written; the shown character, its id and state stay as they are.
    viewed = Char::gIPtr();
  } else {
    viewed = GameScr::findCharById(id);
    if (!viewed) viewed = std::make_shared<Char>();
    GameScr::st().currentCharViewInfo = viewed;
    viewed->charID = id;
    viewed->statusMe = 1;
    GameScr::gI().openViewedInfo();
  }
  Char& c = *viewed;
  c.cName = stripVipTag(in.readUTF());
  c.head = in.readShort();
  c.cgender = in.readByte();
  const int classId = in.readByte();
  c.nClass = at(GameScr::st().nClasss, classId);
  need(c.nClass, "no such class");
  c.cPk = in.readByte();
  c.cHP = in.readInt();
  c.cMaxHP = in.readInt();
  c.cMP = in.readInt();
  c.cMaxMP = in.readInt();
  c.cspeed = in.readByte();
  c.cResFire = in.readShort();
  c.cResIce = in.readShort();
  c.cResWind = in.readShort();
  c.cdame = in.readInt();
  c.cdameDown = in.readInt();
  c.cExactly = in.readShort();
  c.cMiss = in.readShort();
  c.cFatal = in.readShort();
  c.cReactDame = in.readShort();
  c.sysUp = in.readShort();
  c.sysDown = in.readShort();
  c.clevel = in.readUnsignedByte();
  in.readShort();  // not kept
  c.cClanName = in.readUTF();
  if (!c.cClanName.empty()) c.ctypeClan = in.readByte();
  for (int* point :
       {&c.pointUydanh, &c.pointNon, &c.pointAo, &c.pointGangtay, &c.pointQuan, &c.pointGiay,
        &c.pointVukhi, &c.pointLien, &c.pointNhan, &c.pointNgocboi, &c.pointPhu})
    *point = in.readShort();
  for (int* count :
       {&c.countFinishDay, &c.countLoopBoos, &c.countPB, &c.limitTiemnangso, &c.limitKynangso})
    *count = in.readByte();
  c.arrItemBody = ItemArray(kBodySlots);
  c.wp = 15;
  c.body = c.cgender == 0 ? 10 : 1;
  c.leg = c.cgender == 0 ? 9 : 0;
  for (int block = 0; block < kBlocks; ++block)
    quietly([&] {
      for (int i = 0; i < kBlockSlots; ++i) readWorn(in, c, block);
    });
}

}  // namespace qel::social
