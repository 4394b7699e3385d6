// The effect messages: monsters added and auto effects (122), attached effects and effect data
// (125), and the effect cases of the sub-command family (-30). Reader thread, slot lock held.
#include <algorithm>
#include <optional>
#include <string>

#include "handlers/Cases.h"
#include "handlers/SubCases.h"
#include "host/GameCanvas.h"
#include "platform/Clock.h"
#include "platform/GameError.h"
#include "platform/Log.h"
#include "screen/GameScr.h"
#include "ui/InfoMe.h"
#include "ui/mResources.h"
#include "world/AnimationPetAttack.h"
#include "world/Char.h"
#include "world/DataSkillEff.h"
#include "world/Effect.h"
#include "world/EffectAuto.h"
#include "world/EffectData.h"
#include "world/EffectTemplate.h"
#include "world/GameData.h"
#include "world/Mob.h"
#include "world/ServerEffect.h"

namespace qel {

namespace {

// Runs a case; a failure prints its trace and then the case's line.
template <class F>
void effectCase(const char* boundary, const char* line, F&& f) {
  // A null line means that the failure gets no line of its own, as in readAttachedEffect.
  if (!guard(boundary, std::forward<F>(f)) && line) printLine(line);
}

// A picture block: a 32-bit length and that many bytes; a length beyond the message is refused.
Bytes pictureBlock(Message& msg) {
  auto bytes = msg.readPrefixedBytesSilently();
  // The exception ends the calling case inside effectCase, so nothing is stored for the picture.
  if (!bytes) throw GameError("picture length beyond the message");
  return std::move(*bytes);
}

// Every pressed and held key let go, so that a key held when a lock starts stops acting.
void releaseKeys() {
  auto& c = GameCanvas::st();
  c.keyPressedz.fill(false);
  c.isPointerJustRelease = false;
  c.keyHold.fill(false);
}

// The start second of an effect begun `elapsed` seconds ago.
int32_t startSecond(int32_t elapsed) {
  // The clock counts milliseconds and the effect's start is kept in seconds: at 100500 ms with 20
  // seconds elapsed the start is 100 - 20 = 80. The subtraction is done in 64 bits and narrowed
  // afterwards.
  return static_cast<int32_t>(Clock::now() / 1000 - int64_t{elapsed});
}

void effectStart(Message& msg, bool own) {
  ByteReader& in = msg.reader();
  // Only a message about another character begins with an id. For the own one nothing may be read
  // here, or every field after it would shift.
  std::shared_ptr<Char> who = own ? Char::gIPtr() : GameScr::findCharInMap(in.readInt());
  if (!who) return;
  Char& c = *who;
  const int id = in.readByte();
  // Variables declared in one statement are read from left to right, which keeps the order of the
  // message. Moved into the argument list of a call, these reads would have no fixed order.
  const int32_t elapsed = in.readInt(), lengthMs = in.readInt();
  const int16_t param = in.readShort();
  auto e = std::make_shared<Effect>(id, startSecond(elapsed), lengthMs, param);
  // The effect is listed before its type is acted on, so it stays listed even if the position
  // fields of a placing type turn out to be cut short.
  c.vEff.addElement(e);
  // Types 2, 3 and 14 place the character: the own one where it stands, another one also as
  // the end of its last move.
  auto place = [&] {
    if (own) releaseKeys();
    c.cx = in.readShort();
    c.cy = in.readShort();
    if (!own) {
      c.cxMoveLast = c.cx;
      c.cyMoveLast = c.cy;
    }
    c.statusMe = 1;
  };
  // The reaction depends on the template's type, not on the id in the message. Locks set here are
  // undone by the same type in effectEnd, so the two switches must be changed together.
  switch (e->template_->type) {
    case 1: ServerEffect::playOnForSeconds(48, who, e->timeLenght); break;
    case 2:
      place();
      // The move lock is for the own character alone, while the attack lock is set on whichever
      // character has the effect.
      if (own) c.isLockMove = true;
      c.isLockAttack = true;
      break;
    case 3:
      place();
      if (own) Char::st().isLockKey = true;
      ServerEffect::playOnForSeconds(43, who, e->timeLenght);
      break;
    case 7:
      // The amount stays in the effect's param, and effectEnd takes the same amount off again.
      if (own) c.cMiss = static_cast<int16_t>(c.cMiss + e->param);
      break;
    case 11:
    case 12:
      c.isInvisible = true;
      ServerEffect::playAt(60, c.cx, c.cy, 1);
      break;
    case 14:
      place();
      if (own) c.isLockMove = true;
      ServerEffect::playOnForSeconds(76, who, e->timeLenght);
      break;
    default: break;
  }
}

// The effect template of that id; none when no template has it.
std::shared_ptr<EffectTemplate> templateWithId(int id) {
  for (const auto& t : Effect::st().effTemplates)
    if (t && t->id == id) return t;
  return nullptr;
}

void effectEnd(Message& msg, bool own) {
  ByteReader& in = msg.reader();
  // As at the start of an effect, only a message about another character carries an id.
  std::shared_ptr<Char> who = own ? Char::gIPtr() : GameScr::findCharInMap(in.readInt());
  if (!who) return;
  Char& c = *who;
  const int id = in.readByte();
  std::shared_ptr<Effect> ended;
  // The search stops at the first effect with this id, so if the list holds two of them, one end
  // removes one.
  for (int i = 0; i < c.vEff.size() && !ended; ++i) {
    auto e = elementOrNull(c.vEff, i);
    if (e && e->template_ && e->template_->id == id) ended = e;
  }
  // An end that matches no effect still carries the fields of its template's type: they are
  // read and applied, and nothing is removed.
  std::shared_ptr<EffectTemplate> t = ended ? ended->template_ : templateWithId(id);
  // Without a template the type is unknown, and with it which fields follow, so the rest of the
  // message is left unread.
  if (!t) return;
  if (ended) {
    // The amount comes from the stored effect, as this message does not carry it. An end that
    // matched no effect therefore leaves cMiss as it is.
    if (own && t->type == 7) c.cMiss = static_cast<int16_t>(c.cMiss - ended->param);
    c.vEff.removeElement(ended);
  }
  // Health comes before mana in the message, so these two reads must keep their order.
  auto hpAndMp = [&] {
    c.cHP = in.readInt();
    c.cMP = in.readInt();
  };
  auto visible = [&] {
    c.isInvisible = false;
    ServerEffect::playAt(60, c.cx, c.cy, 1);
  };
  switch (t->type) {
    case 0:
      hpAndMp();
      if (own) InfoMe::addNotice(mResources::t().foodWornOffNotice);
      break;
    case 12:
      hpAndMp();
      visible();
      break;
    case 11:
      // Only another character's end carries a position here. It is also stored as the end of the
      // last move, so that the two agree.
      if (!own) {
        c.cx = c.cxMoveLast = in.readUnsignedShort();
        c.cy = c.cyMoveLast = in.readUnsignedShort();
      }
      visible();
      break;
    // These three types carry the health alone; reading mana as well would run into bytes that are
    // not there for it.
    case 4:
    case 13:
    case 17: c.cHP = in.readInt(); break;
    case 23:
      c.cHP = in.readInt();
      c.cMaxHP = in.readInt();
      break;
    case 2:
      // This undoes the start of type 2 in the same split: the move lock for the own character
      // only, the attack lock for either.
      if (own) c.isLockMove = false;
      c.isLockAttack = false;
      ServerEffect::playAt(77, c.cx, c.cy - 9, 1);
      break;
    case 14:
      if (own) c.isLockMove = false;
      break;
    case 3:
      // The key lock is one shared flag and not a field of the character, hence the test for the
      // own one: another character's effect must not free the player's keys.
      if (own) Char::st().isLockKey = false;
      break;
    default: break;
  }
}

}  // namespace

namespace sub {

// The flag true stands for the own character, whose message has no id in front. Both own cases
// depend on this layout.
void ownEffectStarts(Message& msg) {
  effectStart(msg, true);
}

void charEffectStarts(Message& msg) {
  effectStart(msg, false);
}

void ownEffectEnds(Message& msg) {
  effectEnd(msg, true);
}

// The message begins with the character's id, and a character that is not in the map ends the case
// with nothing changed.
void charEffectEnds(Message& msg) {
  effectEnd(msg, false);
}

void firstEffectReplaced(Message& msg) {
  ByteReader& in = msg.reader();
  auto who = GameScr::findCharInMap(in.readInt());
  if (!who) return;
  // The template is taken by its position in the list, whereas templateWithId searches by the
  // template's own id.
  auto t = at(Effect::st().effTemplates, in.readByte());
  need(t, "empty effect template");
  auto first = elementOrNull(who->vEff, 0);
  if (!first) return;
  const int32_t elapsed = in.readInt(), lengthMs = in.readInt();
  const int16_t param = in.readShort();
  // The effect object is changed in place rather than exchanged, so it keeps its position at the
  // head of the list.
  first->template_ = t;
  first->timeStart = startSecond(elapsed);
  // The length arrives in milliseconds and is kept in whole seconds, with the rest cut off: 2500
  // becomes 2.
  first->timeLenght = lengthMs / 1000;
  first->param = param;
}

void revive(Message& msg) {
  ByteReader& in = msg.reader();
  auto who = GameScr::findCharInMap(in.readInt());
  if (!who) return;
  Char& c = *who;
  c.cHP = in.readInt();
  c.cMaxHP = in.readInt();
  // The last move ends where the character revives, so no former destination is left to move to.
  c.cx = c.cxMoveLast = in.readShort();
  c.cy = c.cyMoveLast = in.readShort();
  c.statusMe = 1;
  if (who == Char::gIPtr()) Char::st().isLockKey = false;  // the own death locked its keys
  ServerEffect::playOn(20, who, 2);
}

void animationAtOwn(Message& msg) {
  const int id = msg.reader().readShort();
  const Char& me = Char::gI();
  // The animation gets the coordinates of this moment and not the character, so it is not tied to
  // where the character goes next.
  ServerEffect::playAt(id, me.cx, me.cy, 1);
}

void animationAtMob(Message& msg) {
  const Mob& mob = need(Mob::findById(msg.reader().readUnsignedByte()), "no such monster");
  ServerEffect::playAt(67, mob.x, mob.y, 1);
}

void flashWithAnimation(Message&) {
  GameScr::gI().resetButton();
  auto& c = GameCanvas::st();
  c.isBallEffect = true;
  c.timeBallEffect = 70;
  const auto& s = GameScr::st();
  // The camera corner plus half the view is the middle of the screen in map coordinates: with cmx
  // 200 and gW 320, x is 360.
  ServerEffect::playAt(119, s.cmx + s.gW / 2, s.cmy + s.gH / 2, 1);
}

void petAttack(Message& msg) {
  ByteReader& in = msg.reader();
  const int kind = in.readByte();
  std::shared_ptr<Char> master = GameScr::findCharInMap(in.readInt());
  // Nothing has been added yet, so a master who is not in the map drops the whole attack.
  if (!master) return;
  const int frameStart = in.readInt(), frameEnd = in.readInt(), tickSpeed = in.readInt();
  const int b = in.readByte(), s1 = in.readShort(), s2 = in.readShort();
  const bool onTop = in.readByte() != 0;
  const int count = in.readByte();
  for (int i = 0; i < count; ++i) {
    std::shared_ptr<MainObject> target;
    // The width of a target's id depends on the kind: one byte for a monster, four for a
    // character. Any other kind reads no id, and its targets stay null and are skipped.
    if (kind == 0) {
      target = Mob::findById(in.readUnsignedByte());
    } else if (kind == 1) {
      target = GameScr::findCharInMap(in.readInt());
      if (target) printLine(std::to_string(frameStart));
    }
    // The id has been read by now, so skipping a target that is gone leaves the reader at the next
    // one.
    if (!target) continue;
    // Each target gets its own animation with the same frames and speed. onTop decides who holds
    // it: the master's own list or the shared one of the screen.
    auto a = std::make_shared<AnimationPetAttack>(target, master, frameStart, frameEnd, tickSpeed,
                                                  b, s1, s2, onTop);
    (onTop ? master->effectAttack : GameScr::st().animationPetAttacks).addElement(a);
  }
}

}  // namespace sub

namespace cases {

void monsterData(Message& m) {
  // The byte read here picks the handler, which goes on from the byte after it. A value without a
  // case does nothing.
  switch (m.reader().readByte()) {
    case 0: Controller::readAddedMonsters(m); break;
    case 1: Controller::readAutoEffect(m); break;
    case 2: Controller::readAutoEffectPicture(m); break;
    case 3: Controller::readAutoEffectTemplate(m); break;
    default: break;
  }
}

void effectData(Message& m) {
  switch (m.reader().readByte()) {
    case 0: Controller::readAttachedEffect(m); break;
    case 1: Controller::readEffectPicture(m); break;
    case 2: Controller::readEffectData(m); break;
    default: break;
  }
}

}  // namespace cases

void Controller::readAutoEffect(Message& msg) {
  effectCase("Controller.readAutoEffect", "err add effAuto", [&] {
    ByteReader& in = msg.reader();
    const int id = in.readUnsignedByte();
    const int x = in.readShort(), y = in.readShort();
    const int8_t loop = in.readByte();
    const int seconds = in.readShort();
    EffectAuto::playAt(static_cast<int16_t>(id), x, y, loop, seconds, 1);
  });
}

void Controller::readAutoEffectPicture(Message& msg) {
  effectCase("Controller.readAutoEffectPicture", "err getImgEffAuto", [&] {
    // The id is read in a statement of its own because pictureBlock reads on from the same
    // message; inside one call the two reads could happen in either order.
    const int id = msg.reader().readUnsignedByte();
    EffectAuto::storeImage(static_cast<int16_t>(id), pictureBlock(msg));
  });
}

void Controller::readAutoEffectTemplate(Message& msg) {
  effectCase("Controller.readAutoEffectTemplate", "err add effAuto", [&] {
    ByteReader& in = msg.reader();
    const int id = in.readUnsignedByte();
    const int length = in.readShort();
    std::optional<Bytes> data;
    // A length beyond the message is cut to what is there: 500 announced with 120 left reads 120.
    // A length below 1 leaves data empty, and the template is still stored under its id.
    if (length >= 1) data = in.readBytes(std::min<int64_t>(length, in.available()));
    EffectAuto::storeTemplate(static_cast<int16_t>(id), data);
  });
}

void Controller::readAttachedEffect(Message& msg) {
  effectCase("Controller.readAttachedEffect", nullptr, [&] {
    ByteReader& in = msg.reader();
    const int kind = in.readUnsignedByte();
    std::shared_ptr<MainObject> target;
    if (kind == 1)
      target = Mob::findById(in.readUnsignedByte());
    else
      target = GameScr::findCharInMap(in.readInt());
    if (!target) return;
    const int16_t effId = in.readShort();
    const int32_t time = in.readInt();
    // The pause arrives in seconds and is kept in milliseconds, so 3 becomes 3000.
    const int pauseMs = in.readByte() * 1000;
    const bool head = in.readUnsignedByte() != 0;
    auto& list = target->vecEFfect;
    // An effect already attached under this id is restarted with the new times instead of being
    // added again, which keeps the list from growing with repeats. The head flag counts only for a
    // new entry.
    for (int i = 0; i < list.size(); ++i) {
      auto r = elementOrNull(list, i);
      if (!r || r->effId != effId) continue;
      // The time is added to a millisecond clock, so it is in milliseconds, unlike the pause.
      r->stopTime = Clock::now() + time;
      r->pauseTime = pauseMs;
      r->playMode = DataSkillEff::modeOf(time);
      return;
    }
    list.addElement(std::make_shared<DataSkillEff>(effId, time, pauseMs, head));
  });
}

void Controller::readEffectPicture(Message& msg) {
  effectCase("Controller.readEffectPicture", "err getImgEffect", [&] {
    const int id = msg.reader().readUnsignedByte();
    GameData::storeIconPicture(id, std::make_shared<const Bytes>(pictureBlock(msg)));
  });
}

void Controller::readEffectData(Message& msg) {
  effectCase("Controller.readEffectData", "err getDataEffect ", [&] {
    ByteReader& in = msg.reader();
    const int id = in.readUnsignedByte();
    const int length = in.readShort();
    std::shared_ptr<const Bytes> data;
    if (length >= 1) {
      // Here a length beyond the message ends the case, whereas readAutoEffectTemplate takes the
      // bytes that are left.
      if (static_cast<size_t>(length) > in.available())
        throw GameError("effect data length beyond the message");
      data = std::make_shared<const Bytes>(in.readBytes(length));
    }
    auto entry = GameData::st().listbyteData.get(std::to_string(id));
    // Data is only put into an entry that already exists. An unknown id, or a length below 1,
    // changes nothing.
    if (entry && data) entry->data = data;
  });
}

}  // namespace qel
