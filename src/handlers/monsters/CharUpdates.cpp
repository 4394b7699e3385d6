// Other characters' values, parts and fight mode, and the non-player characters of the map
// (-30). Reader thread, slot lock held.
#include "autoplay/Auto.h"
#include "handlers/monsters/MonstersCases.h"
#include "render/mFont.h"
#include "screen/GameScr.h"
#include "ui/InfoMe.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Npc.h"
#include "world/NpcTemplate.h"

namespace qel::monsters {

namespace {

// The part ids a -1 stands for (as in the own character's full information).
int16_t defaultWeapon(int16_t v, const Char&) {
  return v == -1 ? 15 : v;
}
int16_t defaultBody(int16_t v, const Char& c) {
  return v == -1 ? (c.cgender == 0 ? 10 : 1) : v;
}
int16_t defaultLeg(int16_t v, const Char& c) {
  return v == -1 ? (c.cgender == 0 ? 9 : 0) : v;
}

void hpAndMax(ByteReader& in, Char& c) {
  c.cHP = in.readInt();
  c.cMaxHP = in.readInt();
}

void buffs(ByteReader& in, Char& c) {
  hpAndMax(in, c);
  c.eff5BuffHp = in.readShort();
  c.eff5BuffMp = in.readShort();
}

// A lantern rising from (x, y) over the map.
void addLantern(int x, int y) {
  auto lantern = std::make_shared<Lanterns>();
  lantern->x = x;
  lantern->y = lantern->yStart = y;
  GameScr::st().vLanterns.addElement(std::move(lantern));
}

}  // namespace

bool charUpdate(int sub, Message& m) {
  switch (sub) {
    case -128:
    case -119:
    case -111:
    case -112:
    case -64:
    case -113:
    case -116:
    case -117:
    case -56:
    case -55:
    case -59: break;
    default: return false;
  }
  ByteReader& in = m.reader();
  auto found = GameScr::findCharInMap(in.readInt());
  if (!found) return true;
  Char& c = *found;
  switch (sub) {
    case -128:
      hpAndMax(in, c);
      c.clevel = in.readUnsignedByte();
      break;
    case -119:
    case -59: hpAndMax(in, c); break;
    case -111: c.cHP = in.readInt(); break;
    case -112: buffs(in, c); break;
    case -64:
      buffs(in, c);
      c.head = in.readShort();
      break;
    case -113:
      buffs(in, c);
      c.leg = defaultLeg(in.readShort(), c);
      break;
    case -116:
      buffs(in, c);
      c.body = defaultBody(in.readShort(), c);
      break;
    case -117:
      buffs(in, c);
      c.wp = defaultWeapon(in.readShort(), c);
      break;
    case -56:
      hpAndMax(in, c);
      c.coat = in.readShort();
      break;
    case -55:
      hpAndMax(in, c);
      c.glove = in.readShort();
      break;
  }
  return true;
}

void fightMode(Message& m) {
  ByteReader& in = m.reader();
  auto c = GameScr::findCharInMap(in.readInt());
  if (!c) return;
  c->cTypePk = static_cast<int8_t>(in.readUnsignedByte());
  Auto::updateCharPK(c);
  if (c != Char::gIPtr()) return;
  if (c->cTypePk == 4) GameScr::st().isFirstPkSide = true;
  if (c->cTypePk == 5) GameScr::st().isFirstPkSide = false;
}

void npcState(Message& m) {
  ByteReader& in = m.reader();
  const int index = in.readByte();
  const int state = in.readByte();
  auto& list = GameScr::st().vNpc;
  auto npc = elementOrNull(list, index);
  if (!npc) return;
  npc->statusMe = state;
  if (npc->template_ && npc->template_->npcTemplateId == 31 && state == 15)
    addLantern(npc->cx, npc->cy);
}

void escortFailed(Message& m) {
  auto& list = GameScr::st().vNpc;
  for (int i = 0; i < list.size(); ++i) {
    auto npc = elementOrNull(list, i);
    if (npc && npc->statusMe == 15) {
      npc->statusMe = 1;
      break;
    }
  }
  const int reason = m.reader().readByte();
  const auto& t = mResources::t();
  if (reason == 1) InfoMe::addInfo(t.escortTooFarNotice, 20, mFont::tahoma_7_yellow());
  if (reason == 2) InfoMe::addInfo(t.escortWoundedNotice, 20, mFont::tahoma_7_yellow());
}

}  // namespace qel::monsters
