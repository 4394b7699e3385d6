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
  // Only -1 is replaced, so 0 and other ids pass through unchanged.
  return v == -1 ? 15 : v;
}
int16_t defaultBody(int16_t v, const Char& c) {
  // The default depends on gender: for -1, cgender 0 gives 10 and any other value gives 1. Here
  // and in defaultLeg, cgender must already be set on the character.
  return v == -1 ? (c.cgender == 0 ? 10 : 1) : v;
}
int16_t defaultLeg(int16_t v, const Char& c) {
  return v == -1 ? (c.cgender == 0 ? 9 : 0) : v;
}

// The current value comes before the maximum. Several of the cases below start with this pair, so
// a change here alters the layout of them all.
void hpAndMax(ByteReader& in, Char& c) {
  c.cHP = in.readInt();
  c.cMaxHP = in.readInt();
}

void buffs(ByteReader& in, Char& c) {
  // The common start of the head, leg, body and weapon cases: two 32-bit and two 16-bit values, 12
  // bytes before the part id.
  hpAndMax(in, c);
  c.eff5BuffHp = in.readShort();
  c.eff5BuffMp = in.readShort();
}

// The character of the map whose id the message starts with gets the rest read into it; none
// ends the case.
template <class Read>
void updateCharInMap(Message& m, Read read) {
  ByteReader& in = m.reader();
  // The pointer found stays in scope during the read, which keeps the character alive until its
  // last field is set. For an unknown id the rest of the message is left unread.
  if (auto found = GameScr::findCharInMap(in.readInt())) read(in, *found);
}

// A lantern rising from (x, y) over the map.
void addLantern(int x, int y) {
  auto lantern = std::make_shared<Lanterns>();
  lantern->x = x;
  lantern->y = lantern->yStart = y;
  GameScr::st().vLanterns.addElement(std::move(lantern));
}

}  // namespace

void charLevel(Message& m) {
  updateCharInMap(m, [](ByteReader& in, Char& c) {
    hpAndMax(in, c);
    c.clevel = in.readUnsignedByte();
  });
}

void charHpAndMax(Message& m) {
  updateCharInMap(m, hpAndMax);
}

void charHp(Message& m) {
  // The maximum is not sent here and keeps its former value.
  updateCharInMap(m, [](ByteReader& in, Char& c) { c.cHP = in.readInt(); });
}

void charBuffs(Message& m) {
  updateCharInMap(m, buffs);
}

void charHead(Message& m) {
  updateCharInMap(m, [](ByteReader& in, Char& c) {
    buffs(in, c);
    // Stored as sent: unlike the leg, body and weapon, a head of -1 gets no default.
    c.head = in.readShort();
  });
}

void charLeg(Message& m) {
  updateCharInMap(m, [](ByteReader& in, Char& c) {
    buffs(in, c);
    c.leg = defaultLeg(in.readShort(), c);
  });
}

void charBody(Message& m) {
  updateCharInMap(m, [](ByteReader& in, Char& c) {
    buffs(in, c);
    c.body = defaultBody(in.readShort(), c);
  });
}

void charWeapon(Message& m) {
  updateCharInMap(m, [](ByteReader& in, Char& c) {
    buffs(in, c);
    c.wp = defaultWeapon(in.readShort(), c);
  });
}

void charCoat(Message& m) {
  updateCharInMap(m, [](ByteReader& in, Char& c) {
    // The coat and glove cases carry no buff values, so the part id follows the two health values
    // directly.
    hpAndMax(in, c);
    c.coat = in.readShort();
  });
}

void charGlove(Message& m) {
  updateCharInMap(m, [](ByteReader& in, Char& c) {
    hpAndMax(in, c);
    c.glove = in.readShort();
  });
}

void fightMode(Message& m) {
  ByteReader& in = m.reader();
  auto c = GameScr::findCharInMap(in.readInt());
  if (!c) return;
  // The cast brings the byte back to signed, so 255 is stored as -1.
  c->cTypePk = static_cast<int8_t>(in.readUnsignedByte());
  Auto::updateCharPK(c);
  if (c != Char::gIPtr()) return;
  // Types 4 and 5 pick the side of the own character; with other types the flag keeps its last
  // value.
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
  // The lantern needs both this template and state 15; otherwise only the state changes.
  if (npc->template_ && npc->template_->npcTemplateId == 31 && state == 15)
    addLantern(npc->cx, npc->cy);
}

void escortFailed(Message& m) {
  auto& list = GameScr::st().vNpc;
  for (int i = 0; i < list.size(); ++i) {
    auto npc = elementOrNull(list, i);
    // Only the first character in state 15 is put back to 1; further ones stay as they are.
    if (npc && npc->statusMe == 15) {
      npc->statusMe = 1;
      break;
    }
  }
  // Read after the reset, so the state is put back whatever the reason is. Reasons other than 1
  // and 2 show no notice.
  const int reason = m.reader().readByte();
  const auto& t = mResources::t();
  if (reason == 1) InfoMe::addInfo(t.escortTooFarNotice, 20, mFont::tahoma_7_yellow());
  if (reason == 2) InfoMe::addInfo(t.escortWoundedNotice, 20, mFont::tahoma_7_yellow());
}

}  // namespace qel::monsters
