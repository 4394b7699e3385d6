// The effect data readers over outside bytes: the skill effect blob (plain and mount), the
// auto-effect template, and the effect messages (122, 125, the -30 effect cases, 100) into a
// slot with characters, monsters and effect templates.
//
// Input: one byte choosing the reader, then its bytes (the payload of the message).
#include <cstdint>
#include <memory>

#include "handlers/Controller.h"
#include "net/Message.h"
#include "net/SendQueue.h"
#include "platform/Log.h"
#include "platform/Res.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/DataSkillEff.h"
#include "world/EffAtutoTemp.h"
#include "world/Effect.h"
#include "world/Effect2.h"
#include "world/EffectAuto.h"
#include "world/EffectCharPaint.h"
#include "world/EffectTemplate.h"
#include "world/GameData.h"
#include "world/Mob.h"

namespace {

using namespace qel;

// Built on first use and never deleted, so it lasts for the whole run. The inner scope makes the
// st() calls reach the new slot while it is filled; callers must open a scope of their own.
Slot& slot() {
  static Slot* s = [] {
    auto* made = new Slot(0);
    SlotScope scope(*made);
    Res::init();
    auto& scr = GameScr::st();
    scr.gW = 200;
    scr.gH = 150;
    // Character ids run from 1 to 4 but monster ids from 0 to 3, so an id of 0 names only a
    // monster and 4 only a character.
    for (int id = 0; id < 4; ++id) {
      auto c = std::make_shared<Char>();
      c->charID = id + 1;
      scr.vCharInMap.addElement(c);
      auto m = std::make_shared<Mob>();
      m->mobId = static_cast<int16_t>(id);
      scr.vMob.addElement(m);
    }
    // Apart from the five numbers filled below, all 130 entries stay null, so a message can name a
    // template that is absent.
    scr.efs.resize(130);
    for (int id : {43, 48, 60, 76, 119}) {
      auto e = std::make_shared<EffectCharPaint>();
      e->arrEfInfo = {std::make_shared<EffectInfoPaint>(), std::make_shared<EffectInfoPaint>()};
      scr.efs[static_cast<size_t>(id)] = e;
    }
    auto& templates = Effect::st().effTemplates;
    templates.resize(16);
    for (int type = 0; type < 16; ++type) {
      templates[static_cast<size_t>(type)] = std::make_shared<EffectTemplate>();
      templates[static_cast<size_t>(type)]->type = type;
    }
    return made;
  }();
  return *s;
}

// Drops what one input left in the slot's lists, queue and effect data table.
void reset() {
  // The characters, monsters and templates stay, since slot() makes them only once; what is
  // emptied is the lists that messages add to.
  GameData::st().listbyteData.clear();
  Effect2::resetLists();
  Effect2::st().vRemoveEffect2.removeAllElements();
  SendQueue::gI().clear();
  GameScr::st().animationPetAttacks.removeAllElements();
  Char::gI().vecEFfect.removeAllElements();
  Char::gI().vEff.removeAllElements();
  for (const auto& c : GameScr::st().vCharInMap.snapshot()) {
    c->vecEFfect.removeAllElements();
    c->vEff.removeAllElements();
    c->effectAttack.removeAllElements();
  }
  for (const auto& m : GameScr::st().vMob.snapshot()) m->vecEFfect.removeAllElements();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An empty input has no choosing byte, and the payload below starts one past it.
  if (size == 0) return 0;
  SlotScope scope(slot());
  LogCapture quiet;
  const Bytes payload(reinterpret_cast<const int8_t*>(data) + 1,
                      reinterpret_cast<const int8_t*>(data) + size);
  // Remainders 0 and 1 parse a skill effect, 2 an auto-effect template, and 3 to 6 send a message.
  switch (data[0] % 7) {
    case 0:
    case 1: {
      DataSkillEff r(1, data[0] % 7 == 1);
      r.parse(payload);
      // The parser must not make more than its bytes can back: five bytes per picture and at least
      // one per frame. A payload of 12 bytes allows two pictures at most.
      if (r.smallImage.size() * 5 > payload.size() ||
          r.Frame.size() > static_cast<int>(payload.size()))
        __builtin_trap();
      for (const Bytes& l : r.extraLists)
        if (l.size() > payload.size()) __builtin_trap();
      // A mount that reports itself loaded must have both rider offset lists.
      if (r.isLoadData && r.isHorse && (!r.riderDx || !r.riderDy)) __builtin_trap();
      for (int i = 0; i < 3; ++i) r.update();
      break;
    }
    case 2: {
      auto t = EffectAuto::parseTemplate(1, payload);
      if (t) {
        // Each running entry must be backed by two payload bytes, and the three lists of a frame
        // must have equal lengths because they are parallel.
        if (t->frameRunning->size() * 2 > payload.size()) __builtin_trap();
        for (const Frame& f : t->frameEffAuto)
          if (f.dx.size() != f.dy.size() || f.dx.size() != f.idImg.size()) __builtin_trap();
      }
      break;
    }
    default: {
      static const int commands[] = {122, 125, -30, 100};
      // The remainder is 3 to 6 here, so the index is 0 to 3: a first byte of 10 leaves 3 and
      // picks command 122.
      const int command = commands[data[0] % 7 - 3];
      Controller().onMessage(std::make_shared<Message>(command, payload));
      // Effects the messages started take their steps.
      Effect2::updateLists();
      // One message may leave at most four effects in the list after their first step.
      if (Effect2::st().vEffect2.size() > 4) __builtin_trap();
      break;
    }
  }
  reset();
  return 0;
}
