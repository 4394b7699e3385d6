// Random part sets, effect templates, costumes, mounts, frames, states, poses and their effects
// run through the character paint, the head-top block, the body and the previews' pickers on the
// recording batch. Nothing may crash or read outside its data.
//
// Input: a part count and per part its bytes, a costume count and per costume its bytes, then a
// character count and per character its bytes, then a frame count; reading stops where the input
// ends.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "host/GameCanvas.h"
#include "platform/ByteStream.h"
#include "platform/GameError.h"
#include "platform/Log.h"
#include "platform/Slot.h"
#include "render/RecordingBatch.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "world/AnimationPetAttack.h"
#include "world/Arrowpaint.h"
#include "world/Char.h"
#include "world/DataSkillEff.h"
#include "world/EffectCharPaint.h"
#include "world/EffectInfoPaint.h"
#include "world/EffectPaint.h"
#include "world/FrameEff.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/Mob.h"
#include "world/Part.h"
#include "world/PartImage.h"
#include "world/SkillInfoPaint.h"
#include "world/SkillPaint.h"

namespace {

using namespace qel;

// The -1 entry means no mount: readChar tests for m >= 0 before it fills mount slot 4. The index
// is taken as a byte % 6, so the table and that literal must change together.
constexpr int kMounts[] = {443, 485, 523, 524, 600, -1};
// Used for the coat, the glove and the template numbers of worn items. Each use indexes with % 8,
// so the table must keep at least eight entries.
constexpr int kCoats[] = {420, 421, 422, 425, 426, 427, -1, 5};

// The first byte gives the length as a remainder, so the result holds 0 to most - 1 values: with
// most = 6, a length byte of 13 yields one value. Running out of input throws, and that ends the
// reading in the entry point.
Bytes readBytes(ByteReader& in, int most) {
  Bytes b;
  for (int n = in.readUnsignedByte() % most; n > 0; --n) b.push_back(in.readByte());
  return b;
}

// Each call makes a template of its own, so no two items share one.
std::shared_ptr<Item> itemOf(int templateId, int sys, int16_t part) {
  auto t = std::make_shared<ItemTemplate>();
  t->id = static_cast<int16_t>(templateId);
  t->part = part;
  auto item = std::make_shared<Item>();
  item->template_ = t;
  item->sys = sys;
  return item;
}

std::shared_ptr<DataSkillEff> readCostume(ByteReader& in, int16_t id) {
  auto e = std::make_shared<DataSkillEff>(id, in.readBoolean());
  e->isLoadData = in.readBoolean();
  // Up to 69 frames without any parts. Their number is unrelated to the values in standFrames and
  // runFrames below, which may be negative or lie past the last frame.
  for (int n = in.readUnsignedByte() % 70; n > 0; --n)
    e->Frame.addElement(std::make_shared<FrameEff>(MyVector<std::shared_ptr<PartFrame>>{},
                                                   MyVector<std::shared_ptr<PartFrame>>{}));
  e->blockFrames = in.readByte();
  e->riderDy0 = in.readByte();
  // Two cases are kept apart here: a false flag leaves the list as the constructor made it, while
  // a true flag may still store an empty one.
  if (in.readBoolean()) e->standFrames = readBytes(in, 6);
  if (in.readBoolean()) e->runFrames = readBytes(in, 6);
  if (in.readBoolean()) e->riderDy = readBytes(in, 40);
  return e;
}

std::shared_ptr<SkillPaint> readPose(ByteReader& in) {
  auto sp = std::make_shared<SkillPaint>();
  for (int n = in.readUnsignedByte() % 4; n > 0; --n) {
    auto s = std::make_shared<SkillInfoPaint>();
    s->status = in.readByte();
    // The remainder keeps the sign of the byte, so effect numbers run from -7 to 7; a byte of -9
    // gives -1. The table built below has entries 0 to 6, so both ends can be missed.
    s->effS0Id = in.readByte() % 8;
    s->e0dx = in.readByte();
    s->e0dy = in.readByte();
    s->effS1Id = in.readByte() % 8;
    s->effS2Id = in.readByte() % 8;
    s->arrowId = in.readByte() % 4;
    // The step is read in full before this choice, so a missing step takes as many input bytes as
    // a present one.
    sp->skillStand.push_back(in.readBoolean() ? s : nullptr);
  }
  sp->skillfly = sp->skillStand;
  return sp;
}

// Fills one character from the input. The other character and the monster only serve as targets
// and owners of its effects, so both must exist before the call.
void readChar(ByteReader& in, Char& c, const std::shared_ptr<Char>& other,
              const std::shared_ptr<Mob>& mob) {
  // Positions may be negative, from -499 to 499 across and -399 to 399 down, so characters also
  // stand outside the 480 by 360 view.
  c.cx = in.readShort() % 500;
  c.cy = in.readShort() % 400;
  c.cdir = in.readBoolean() ? 1 : -1;
  c.statusMe = in.readByte() % 16;
  c.cf = in.readByte() % 34;
  // These part numbers use the whole signed byte, while the part table has at most 39 entries,
  // some of them null.
  c.head = in.readByte();
  c.leg = in.readByte();
  c.body = in.readByte();
  c.wp = in.readByte();
  c.cgender = in.readByte() % 2;
  c.coat = static_cast<int16_t>(kCoats[in.readUnsignedByte() % 8]);
  c.glove = static_cast<int16_t>(kCoats[in.readUnsignedByte() % 8]);
  // Pointers to the costume fields let one loop fill them all. The bound of 11 in that loop must
  // match this list.
  int16_t* costumes[] = {&c.ID_WEA_PONE,  &c.ID_Bien_Hinh, &c.ID_MAT_NA, &c.ID_SUSANO,
                         &c.ID_BODY_ANIM, &c.ID_FORM_ANIM, &c.ID_LEG,    &c.ID_HORSE,
                         &c.ID_Body,      &c.ID_HAIR,      &c.ID_PP};
  const int worn = in.readUnsignedByte();
  // Eleven fields share eight bits: fields 8, 9 and 10 reuse bits 0, 1 and 2. With worn = 1, both
  // ID_WEA_PONE and ID_Body get a number and the rest get -1. Numbers run from -3 to 3, but the
  // cache holds ids 0 to 2 at most, so lookups can miss.
  for (size_t i = 0; i < 11; ++i) *costumes[i] = (worn >> (i % 8) & 1) ? in.readByte() % 4 : -1;
  int* counters[] = {&c.weaponCostumeSet,
                     &c.transformSet,
                     &c.maskSet,
                     &c.legCostumeSet,
                     &c.horseSet,
                     &c.bodyCostumeSet,
                     &c.hairCostumeSet,
                     &c.capeSet,
                     &c.fho,
                     &c.fPP,
                     &c.fBody,
                     &c.tickCoat,
                     &c.mountRow,
                     &c.mountFrame,
                     &c.mountPhase,
                     &c.susanoFrame};
  // Counters start at any signed byte, so an animation may begin before its first frame or far
  // past its last.
  for (int* v : counters) *v = in.readByte();
  const int flags = in.readUnsignedByte();
  c.isMoto = flags & 1;
  c.isWolf = flags & 2;
  c.isNewMount = flags & 4;
  c.isMotoBehind = flags & 8;
  c.isInvisible = flags & 16;
  c.isLockAttack = flags & 32;
  c.isNhanban = flags & 64;
  c.stunnedThisFrame = flags & 128;
  c.count = in.readByte();
  c.specialForm = in.readByte();
  // The two values are read independently: the maximum may be zero or negative, and the current
  // value may exceed it.
  c.cHP = in.readInt();
  c.cMaxHP = in.readInt();
  c.blinkCountdown = in.readByte();
  c.cTypePk = in.readByte();
  c.ctypeClan = in.readByte();
  c.cClanName = in.readBoolean() ? "Clan" : "";
  c.cName = "Name";
  c.charID = in.readShort();
  if (const int m = kMounts[in.readUnsignedByte() % 6]; m >= 0)
    c.arrItemMounts[4] = itemOf(m, in.readByte() % 6, 0);
  if (in.readBoolean()) {
    c.arrItemBody.assign(in.readUnsignedByte() % 16, nullptr);
    for (auto& slot : c.arrItemBody)
      if (in.readBoolean()) slot = itemOf(kCoats[in.readUnsignedByte() % 8], 0, in.readByte());
  }
  // Up to six rows of zero to two values. The row and frame counters were read separately above,
  // so they need not fit this table.
  if (in.readBoolean()) {
    auto rows = std::make_shared<MountFrames>();
    for (int n = in.readUnsignedByte() % 7; n > 0; --n) {
      std::vector<int> row;
      for (int k = in.readUnsignedByte() % 3; k > 0; --k) row.push_back(in.readShort());
      rows->push_back(row);
    }
    c.frameMount = rows;
  }
  if (in.readBoolean()) {
    c.skillPaint = readPose(in);
    c.sType = in.readByte() % 2;
    // From -4 to 4, while a pose has at most three steps, so the index can fall on either side of
    // the list.
    c.indexSkill = in.readByte() % 5;
  }
  for (int n = in.readUnsignedByte() % 3; n > 0; --n) {
    auto e = std::make_shared<EffectPaint>();
    e->effCharPaint = GameScr::efsAt(in.readByte() % 8);
    e->index = in.readByte() % 4;
    e->isFly = in.readBoolean();
    // A hit effect gets exactly one kind of target here, the monster or the other character.
    if (in.readBoolean())
      e->eMob = mob;
    else
      e->eChar = other;
    c.hitPaints.push_back(in.readBoolean() ? e : nullptr);
  }
  if (in.readBoolean()) {
    c.effOneShot = GameScr::efsAt(in.readByte() % 8);
    c.indexEffOneShot = in.readByte() % 5;
  }
  // The cast to MainObject gives both branches of the choice a common type, since pointers to Char
  // and Mob do not convert to each other.
  for (int n = in.readUnsignedByte() % 3; n > 0; --n)
    c.effectAttack.addElement(std::make_shared<AnimationPetAttack>(
        in.readBoolean() ? std::static_pointer_cast<MainObject>(other) : mob, other, in.readShort(),
        in.readShort(), in.readByte(), 0, 0, 0, in.readBoolean()));
  c.moveFast.reset();
  if (in.readBoolean()) c.moveFast = std::array<int16_t, 3>{in.readByte(), 0, 0};
}

}  // namespace

// Builds the tables first, then creates the characters, fills them and paints them for up to 39
// frames. Reading may stop at any point, and the release of the characters at the end still runs.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  LogCapture quiet;
  static Slot slot(5);
  SlotScope scope(slot);
  auto& s = GameScr::st();
  s.cmx = s.cmy = 0;
  s.gW = 480;
  s.gH = 360;
  // The slot is static and outlives an input, so these templates are built only while the table is
  // empty.
  if (s.efs.empty()) {
    // Effect templates 0 to 5 with 0 to 5 frames, some frames missing; one arrow.
    for (int i = 0; i < 6; ++i) {
      auto e = std::make_shared<EffectCharPaint>();
      for (int k = 0; k < i; ++k) {
        auto f = std::make_shared<EffectInfoPaint>();
        f->idImg = 900 + k;
        // Only templates 4 and 5 reach k == 3, so their fourth frame is the missing one.
        e->arrEfInfo.push_back(k == 3 ? nullptr : f);
      }
      s.efs.push_back(e);
    }
    // Number 6 exists but is null, while number 7 lies past the end; the ids read from the input
    // reach both.
    s.efs.push_back(nullptr);
    s.arrowPaints.push_back(std::make_shared<Arrowpaint>());
  }
  RecordingBatch batch(600, 400);
  Graphics context(&batch);
  mGraphics g(&context);
  ByteReader in(Bytes(data, data + size));
  std::vector<std::shared_ptr<Char>> chars;
  try {
    s.parts.assign(in.readUnsignedByte() % 40, nullptr);
    for (auto& p : s.parts) {
      if (!in.readBoolean()) continue;
      p = std::make_shared<Part>(in.readByte() % 5);
      for (auto& img : p->pi) {
        if (!in.readBoolean()) continue;
        img = std::make_shared<PartImage>();
        img->id = in.readShort();
        img->dx = in.readByte();
        img->dy = in.readByte();
      }
    }
    auto& cache = Char::st().partEffectCache;
    cache.clear();
    for (int id = 0, n = in.readUnsignedByte() % 4; id < n; ++id)
      cache.put(std::to_string(id), readCostume(in, static_cast<int16_t>(id)));
    auto mob = std::make_shared<Mob>();
    mob->hp = in.readByte();
    mob->templateId = in.readBoolean() ? 98 : 5;
    // The own character comes first and is not added to the map's list; the up to three others are
    // in both lists.
    chars.push_back(Char::gIPtr());
    for (int n = in.readUnsignedByte() % 4; n > 0; --n) {
      auto c = std::make_shared<Char>();
      s.vCharInMap.addElement(c);
      chars.push_back(c);
    }
    // Filling waits until all characters exist, because each refers to the next in a ring: with
    // three, 0 to 1, 1 to 2, 2 to 0. A lone character refers to itself.
    for (size_t i = 0; i < chars.size(); ++i)
      readChar(in, *chars[i], chars[(i + 1) % chars.size()], mob);
    Char::gI().charFocus = chars.back();
    for (int f = in.readUnsignedByte() % 40; f > 0; --f) {
      if (++GameCanvas::st().gameTick > 10'000) GameCanvas::st().gameTick = 0;
      batch.begin();
      for (auto& c : chars) {
        // Failures past the guarded section end the paint as they would the slot's.
        try {
          // A throw skips the remaining paint calls of this character in this frame only; the next
          // character is still painted.
          c->paint(g);
          c->paintEffAttack(g, 0);
          c->paintPartyName(g);
        } catch (const std::exception&) {
        }
      }
      batch.end();
      batch.clear();
    }
  } catch (const GameError&) {
    // The input ended.
  }
  // The ring of references would keep the characters alive through their shared pointers, so each
  // link is cut here. The vector is declared outside the try block so that this also works after
  // an early end.
  for (auto& c : chars) {
    c->hitPaints.clear();
    c->effectAttack.removeAllElements();
    c->charFocus.reset();
    c->arr.reset();
  }
  s.vCharInMap.removeAllElements();
  Char::st().partEffectCache.clear();
  return 0;
}
