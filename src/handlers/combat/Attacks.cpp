// Characters attacking monsters and characters, a character hit by a player, and the combat
// modes.
#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/Auto.h"
#include "autoplay/Code.h"
#include "handlers/Guards.h"
#include "handlers/ServerEffects.h"
#include "handlers/combat/CombatCases.h"
#include "platform/Clock.h"
#include "platform/GameError.h"
#include "platform/Log.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Mob.h"
#include "world/Skill.h"
#include "world/SkillPaint.h"
#include "world/TileMap.h"

namespace qel::combat {

namespace {

constexpr int kOpenListMax = 10;

// Standing on a ground cell (flag 0x2); a point outside the grid, or a map without cell flags,
// is in the air.
bool onGround(const Char& c) {
  const TileMapState& map = TileMap::st();
  if (map.size <= 0 || !map.types || c.cx < 0 || c.cy < 0) return false;
  return TileMap::cellHasFlags(c.cx, c.cy, 2);
}

void face(Char& attacker, int targetX) {
  attacker.cdir = targetX < attacker.cx ? -1 : 1;
}

void wolfOff(Char& c, bool effect) {
  c.isWolf = false;
  c.timeSummon = Clock::now();
  if (effect) playEffectOver(60, c.shared_from_this(), 1);
}

void motoOff(Char& c, bool effect) {
  c.isMoto = false;
  c.isMotoBehind = true;
  if (effect) playEffectOver(60, c.shared_from_this(), 1);
}

// How each attack takes its attacker off the wolf and the motorbike: the three attacks differ
// in when the mounts' effect plays (and the skill attack keeps a wolf below 500).
void dismountForMobs(Char& a) {
  if (a.isWolf) wolfOff(a, true);
  if (a.isMoto) motoOff(a, false);
}

void dismountForSkill(Char& a) {
  if (a.isWolf && a.vitaWolf >= 500) wolfOff(a, true);
  if (a.isMoto) motoOff(a, a.vitaWolf >= 501);
}

void dismountForChars(Char& a) {
  if (a.isWolf) wolfOff(a, a.vitaWolf >= 500);
  if (a.isMoto) motoOff(a, true);
}

// What sets one attack's start apart from the others'.
struct AttackStart {
  // The skill attack: the own character spends the auto-play skill's mana, and the monsters are
  // given the attacker.
  bool bySkill;
  void (*dismount)(Char&);
};

constexpr AttackStart kMobAttack{false, dismountForMobs};
constexpr AttackStart kSkillAttack{true, dismountForSkill};
constexpr AttackStart kCharAttack{false, dismountForChars};

// The common start of the three attacks: the attacker (none ends the case), its skill paint by
// its footing, and its mounts.
std::shared_ptr<Char> startAttack(Message& m, const AttackStart& kind) {
  ByteReader& r = m.reader();
  const int id = r.readInt();
  if (kind.bySkill) {
    Char& me = Char::gI();
    const std::shared_ptr<Skill>& skill = Auto::st().skill;
    if (id == me.charID && Code::st().auto_ && skill) me.cMP -= skill->manaUse;
  }
  std::shared_ptr<Char> attacker = GameScr::findCharById(id);
  if (!attacker) return nullptr;
  if (kind.bySkill) Mob::st().interestChar = attacker;
  const int sType = onGround(*attacker) ? 0 : 1;
  std::shared_ptr<SkillPaint> paint = GameScr::sksAt(r.readByte());
  if (!paint) throw GameError("skill paint outside the table");
  attacker->castSkill(paint, sType);
  kind.dismount(*attacker);
  return attacker;
}

// Up to ten targets read to the end of the message; a failing entry ends the reading. Empty
// when the first is not found.
template <class T, class Read>
std::vector<std::shared_ptr<T>> openList(Read read) {
  std::vector<std::shared_ptr<T>> list;
  for (int i = 0; i < kOpenListMax; ++i) {
    std::shared_ptr<T> e;
    if (!quietly([&] { e = read(); })) break;
    list.push_back(e);
  }
  if (list.empty() || !list.front()) return {};
  return list;
}

void charTargets(Char& attacker, ByteReader& r) {
  auto list = openList<Char>([&] { return ownOrInMap(r.readInt()); });
  if (list.empty()) return;
  face(attacker, list.front()->cx);
  attacker.charFocus = list.front();
  attacker.attChars = std::move(list);
}

}  // namespace

void charAttacksMobs(Message& m) {
  std::shared_ptr<Char> attacker = startAttack(m, kMobAttack);
  if (!attacker) return;
  ByteReader& r = m.reader();
  const int n = r.readByte();
  if (n < 0) throw GameError("negative monster count");
  auto& mobs = attacker->attMobs.emplace(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    mobs[static_cast<size_t>(i)] = Mob::findById(r.readUnsignedByte());
    if (i == 0) face(*attacker, need(mobs[0], "first monster not found").x);
  }
  if (n >= 1) attacker->mobFocus = mobs[0];
  charTargets(*attacker, r);
}

void charAttacksMobsSkill(Message& m) {
  std::shared_ptr<Char> attacker = startAttack(m, kSkillAttack);
  if (!attacker) return;
  ByteReader& r = m.reader();
  auto list = openList<Mob>([&] { return Mob::findById(r.readUnsignedByte()); });
  if (list.empty()) return;
  face(*attacker, list.front()->x);
  attacker->mobFocus = list.front();
  attacker->attMobs = std::move(list);
}

void charAttacksChars(Message& m) {
  std::shared_ptr<Char> attacker = startAttack(m, kCharAttack);
  if (attacker) charTargets(*attacker, m.reader());
}

void charHitByPlayer(Message& m) {
  ByteReader& r = m.reader();
  const int id = r.readInt();
  const bool own = id == Char::gI().charID;
  std::shared_ptr<Char> c = own ? Char::gIPtr() : GameScr::findCharById(id);
  if (!c) return;
  c->cHP = r.readInt();
  const int64_t damage = r.readInt();
  int64_t extra = 0;
  quietly([&] {
    c->cMP = r.readInt();
    extra = r.readInt();
  });
  const int64_t total = damage + extra;
  const int64_t size = std::llabs(total);
  struct Look {
    std::string text;
    int style;
  };
  Look look = total > 0   ? Look{"-" + std::to_string(total), own ? 0 : 5}
              : total < 0 ? Look{"-" + std::to_string(size), own ? 8 : 3}
                          : Look{"", own ? 7 : 4};
  fly(look.text, c->cx, c->cy - c->ch, look.style);
  if (own && c->cHP < c->cMaxHP / 2) printLine("Bi PK: " + std::to_string(size));
}

void combatMode(Message& m) {
  ByteReader& r = m.reader();
  GameScrState& s = GameScr::st();
  const int kind = r.readByte();
  if (kind == -1) {
    s.isFullView = true;
    GameScr::loadCamera(true);
    s.rangeSearch = r.readInt();
    s.isAllmap = s.rangeSearch >= 361;
    if (!s.isAllmap) {
      const Char& me = Char::gI();
      s.pointCenterX = me.cx;
      s.pointCenterY = me.cy;
    }
    return;
  }
  if (kind == 0) {
    s.isFullView = false;
    s.auto_ = 0;
    return;
  }
  std::shared_ptr<Char> c = GameScr::findCharById(r.readInt());
  if (!c) return;
  playEffectAt(141, c->cx, c->cy, 2);
  c->cxMoveLast = r.readShort();
  c->cyMoveLast = r.readShort();
  playEffectAt(141, c->cx, c->cy, 2);
}

}  // namespace qel::combat
