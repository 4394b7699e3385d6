// Monster messages: hits, deaths and drops, revivals, attacks on characters and dummies, a
// character stepping up to a monster, state flags and companion attacks.
#include <cstdlib>
#include <string>

#include "autoplay/Auto.h"
#include "autoplay/Auto_HD_9x.h"
#include "autoplay/Code.h"
#include "handlers/Guards.h"
#include "handlers/ServerEffects.h"
#include "handlers/combat/CombatCases.h"
#include "platform/GameError.h"
#include "platform/Log.h"
#include "screen/GameScr.h"
#include "world/BuNhin.h"
#include "world/Char.h"
#include "world/ItemMap.h"
#include "world/Mob.h"
#include "world/TileMap.h"

namespace qel::combat {

namespace {

// The damage number over the monster; a negative value v stands for 32767 - v.
void flyDamage(const Mob& mob, int damage, bool style) {
  // Widened to 64 bits before subtracting, so even the lowest int cannot overflow. A damage of -1
  // shows as 32768, and -32768 shows as 65535.
  const int64_t shown = damage < 0 ? 32767 - static_cast<int64_t>(damage) : damage;
  fly("-" + std::to_string(shown), mob.x, mob.y - mob.h, style ? 3 : 5);
}

// The item a monster drops flies from it to its landing point; landing within 23 pixels of the
// own character on both axes takes the own character's focus off its character.
void dropItem(const Mob& mob, ByteReader& r) {
  int16_t id = r.readShort();
  int16_t templateId = r.readShort();
  int16_t landX = r.readShort();
  int16_t landY = r.readShort();
  auto item = std::make_shared<ItemMap>(id, templateId, mob.x, mob.y, landX, landY);
  // Going through placeGroundItem means a repeated item id replaces the earlier item instead of
  // doubling it.
  placeGroundItem(item);
  Char& me = Char::gI();
  if (std::llabs(static_cast<int64_t>(landX) - me.cx) < 24 &&
      std::llabs(static_cast<int64_t>(item->y) - me.cy) < 24)
    me.charFocus.reset();
}

// The attack's hit effect, mode and variant.
void readHitStyle(Mob& mob, ByteReader& r) {
  // These three values close both monster attack messages, so this must be called after the HP and
  // MP fields are read.
  mob.idSkill_atk = r.readShort();
  mob.typeAtk = r.readByte();
  mob.typeTool = r.readByte();
}

// The monster of the message's id (none ends the case) gets the state flag that follows.
template <class Set>
void setMobFlag(Message& m, Set set) {
  ByteReader& r = m.reader();
  std::shared_ptr<Mob> mob = Mob::findById(r.readUnsignedByte());
  // The flag is left unread when the monster is unknown; nothing follows it that would need it
  // consumed.
  if (!mob) return;
  set(*mob, r.readBoolean());
}

}  // namespace

void mobRevives(Message& m) {
  ordinary("Controller.onMessage -5", [&] {
    ByteReader& r = m.reader();
    std::shared_ptr<Mob> mob = Mob::findById(r.readUnsignedByte());
    int sys = r.readByte();
    if (!mob) return;
    mob->sys = sys;
    mob->levelBoss = r.readByte();
    // The monster reappears at its first position, not where it died.
    mob->x = mob->xFirst;
    mob->y = mob->yFirst;
    mob->status = 5;
    mob->injureThenDie = false;
    // One number sets both, so a revived monster has full HP.
    mob->hp = mob->maxHp = r.readInt();
    const MobTemplate& t = need(at(Mob::st().arrMobTemplate, mob->templateId), "monster template");
    // Template 202 has its own revival effect; the others share effect 60, which also marks deaths
    // in mobDiesDrops.
    if (t.mobTemplateId == 202)
      playEffectAt(148, mob->x, mob->y, 0);
    else
      playEffectAt(60, mob->x, mob->y, 1);
    Auto::addMob(mob);
  });
}

void mobDies(Message& m) {
  ByteReader& r = m.reader();
  std::shared_ptr<Mob> mob = findMob(r.readUnsignedByte());
  // Status 0 is a monster already dead; it is not killed twice and drops nothing again.
  if (mob && mob->status != 0) {
    mob->startDying();
    // Damage and drop are an optional tail. A message ending after the id still kills the monster;
    // one ending after the style shows the number but drops no item.
    quietly([&] {
      int damage = r.readInt();
      bool style = r.readBoolean();
      flyDamage(*mob, damage, style);
      dropItem(*mob, r);
    });
  }
  // Runs for a found monster even if it was already dead, but just while the running auto is an
  // Auto_HD_9x. The monster is filed under the current map.
  auto cave = std::dynamic_pointer_cast<Auto_HD_9x>(Code::st().auto_);
  if (cave && mob) cave->mobsOf(TileMap::st().mapID).addElement(mob);
}

void mobAttacksMe(Message& m) {
  ByteReader& r = m.reader();
  int id = r.readUnsignedByte();
  std::shared_ptr<Mob> mob;
  if (!quietly([&] { mob = Mob::findById(id); })) printLine("----err null:NPC_ATTACK_ME");
  if (!mob) return;
  // Here the number is the damage itself, whereas mobAttacksChar receives the HP that is left.
  int hp = r.readInt();
  int mp = 0;
  // MP damage may be missing and then counts as 0.
  quietly([&] { mp = r.readInt(); });
  std::shared_ptr<Char> me = Char::gIPtr();
  // An idle monster keeps the numbers and starts its attack. A busy one cannot start another, so
  // the hit is shown at once.
  if (!mob->isBusyAttackSomeOne) {
    mob->dame = hp;
    mob->dameMp = mp;
    mob->startAttack(me);
  } else {
    me->showHit(hp, mp, false, -1);
    mob->playHitEffect();
  }
  readHitStyle(*mob, r);
  // Just prints a line and changes no state. The half is a whole number: with a maximum of 101 the
  // line appears below 50.
  if (me->cHP < me->cMaxHP / 2) {
    if (mob->isBoss)
      printLine("Bi Quai TG Danh");
    else if (mob->levelBoss == 1)
      printLine("Bi TA Danh");
    else if (mob->levelBoss == 2)
      printLine("Bi TL Danh");
  }
}

void mobAttacksChar(Message& m) {
  ByteReader& r = m.reader();
  std::shared_ptr<Mob> mob = findMob(r.readUnsignedByte());
  if (!mob) return;
  std::shared_ptr<Char> c = GameScr::findCharById(r.readInt());
  if (!c) return;
  int hp = r.readInt();
  // The message gives the HP left, so the damage is the difference: 500 before and 420 left make
  // 80. cHP must still hold the old value here; the new one goes to cHpNew.
  mob->dame = static_cast<int>(static_cast<int64_t>(c->cHP) - hp);
  c->cHpNew = hp;
  // A missing MP value leaves cMP unchanged.
  quietly([&] { c->cMP = r.readInt(); });
  if (!mob->isBusyAttackSomeOne) {
    mob->startAttack(c);
  } else {
    c->showHit(mob->dame, 0, false, -1);
    mob->playHitEffect();
  }
  readHitStyle(*mob, r);
}

void mobHit(Message& m) {
  ByteReader& r = m.reader();
  std::shared_ptr<Mob> mob = findMob(r.readUnsignedByte());
  if (!mob) return;
  mob->hp = r.readInt();
  int damage = r.readInt();
  bool style = r.readBoolean();
  // Boss level and maximum HP are optional; without them the old values stay and the damage is
  // still shown.
  quietly([&] {
    mob->levelBoss = r.readByte();
    mob->maxHp = r.readInt();
  });
  flyDamage(*mob, damage, style);
}

void charStepsToMob(Message& m) {
  ByteReader& r = m.reader();
  std::shared_ptr<Mob> mob = Mob::findById(r.readUnsignedByte());
  std::shared_ptr<Char> c = ownOrInMap(r.readInt());
  // Both ids are read and looked up before the check, and a miss of either is an error here, not a
  // silent return.
  if (!c || !mob) throw GameError("no such character or monster");
  // The target is the monster's position at this moment; later moves of the monster do not alter
  // it.
  c->moveFast =
      std::array<int16_t, 3>{0, static_cast<int16_t>(mob->x), static_cast<int16_t>(mob->y)};
  c->attackRecent = false;
}

void mobHpSet(Message& m) {
  ByteReader& r = m.reader();
  std::shared_ptr<Mob> mob = findMob(r.readUnsignedByte());
  if (!mob) return;
  mob->hp = r.readInt();
  fly("", mob->x, mob->y - mob->h, 4);
}

void mobAttacksDummy(Message& m) {
  ByteReader& r = m.reader();
  std::shared_ptr<Mob> mob = Mob::findById(r.readUnsignedByte());
  if (!mob) return;
  std::shared_ptr<BuNhin> dummy = GameScr::buNhinAt(r.readShort());
  if (!dummy) return;
  // The whole message is read before the monster is touched, so a message cut short leaves it as
  // it was.
  int16_t effect = r.readShort();
  int8_t mode = r.readByte();
  int8_t variant = r.readByte();
  mob->bFocus = dummy;
  mob->p1 = mob->p2 = 0;
  mob->status = 3;
  mob->targetKind = 1;
  mob->idSkill_atk = effect;
  mob->typeAtk = mode;
  mob->typeTool = variant;
}

void mobDiesDrops(Message& m) {
  ByteReader& r = m.reader();
  std::shared_ptr<Mob> mob = findMob(r.readUnsignedByte());
  // As in mobDies, a dead monster is left alone. Here, though, the status is set directly, no
  // damage is shown, and the drop is a required part of the message.
  if (!mob || mob->status == 0) return;
  mob->status = 0;
  playEffectAt(60, mob->x, mob->y, 1);
  dropItem(*mob, r);
}

void mobDisabled(Message& m) {
  setMobFlag(m, [](Mob& mob, bool on) { mob.isDisable = on; });
}

void mobHeld(Message& m) {
  setMobFlag(m, [](Mob& mob, bool on) { mob.isDontMove = on; });
}

void mobBurning(Message& m) {
  setMobFlag(m, [](Mob& mob, bool on) { mob.isFire = on; });
}

void mobFrozen(Message& m) {
  setMobFlag(m, [](Mob& mob, bool on) {
    mob.isIce = on;
    // The effect marks the thaw, so it plays when the flag is cleared and not when it is set.
    if (!on) playEffectAt(77, mob.x, mob.y - 9, 1);
  });
}

void mobWindBound(Message& m) {
  setMobFlag(m, [](Mob& mob, bool on) { mob.isWind = on; });
}

void companionAttacks(Message& m) {
  ByteReader& r = m.reader();
  std::shared_ptr<Char> c = ownOrInMap(r.readInt());
  if (!c) return;
  int targetMob = r.readUnsignedByte();
  int16_t effect = r.readShort();
  int8_t mode = r.readByte();
  int8_t variant = r.readByte();
  // Without the kind byte this stays 0, and the target is then the monster id read above.
  int kind = 0;
  int targetChar = -1;
  ordinary("Controller.onMessage 87", [&] { kind = r.readByte(); });
  // A character id follows for kind 1 alone. Any other nonzero kind looks up the id -1 below.
  if (kind == 1) ordinary("Controller.onMessage 87", [&] { targetChar = r.readInt(); });
  // Checked once the fields are read; a character without a companion is an error, unlike an
  // unknown character, which is ignored.
  Mob& pet = need(c->mobMe, "character without a companion");
  if (kind == 0)
    pet.mobToAttack = Mob::findById(targetMob);
  else
    pet.charToAttack = ownOrInMap(targetChar);
  pet.idSkill_atk = effect;
  pet.typeAtk = mode;
  pet.typeTool = variant;
}

}  // namespace qel::combat
