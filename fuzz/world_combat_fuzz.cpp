// Random worlds of monsters, characters, non-player characters and ground items around the own
// character, with a random skill, sides, camera and the console's overrides, run through the
// automatic target choice, the focus by key, the attack permission and the attack itself.
// Nothing may crash, and after each choice at most one target kind is set (unless a hand-chosen
// target holds), and every target is an object of the world. An input fed again (a replay of the
// seeds in rounds) makes the same world as at its first run, whatever ran between: nothing of an
// earlier input stays behind.
//
// Input: a header of the map, the own character, its skill and the overrides, then counts and
// a few bytes per object, then op bytes (with their bytes) until the input ends.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "autoplay/Auto.h"
#include "autoplay/Code.h"
#include "host/GameCanvas.h"
#include "net/SendQueue.h"
#include "platform/ByteStream.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Effect2.h"
#include "world/EffectCharPaint.h"
#include "world/Item.h"
#include "world/ItemMap.h"
#include "world/ItemTemplates.h"
#include "world/Mob.h"
#include "world/NClass.h"
#include "world/Npc.h"
#include "world/NpcTemplate.h"
#include "world/Skill.h"
#include "world/SkillPaint.h"
#include "world/SkillTemplate.h"
#include "world/TileMap.h"

namespace {

using namespace qel;

constexpr int kMaxOps = 400;
// Maps of every kind: ordinary, safe, contested of type 3 (98 and 104 among them), map 111.
constexpr int16_t kMaps[] = {2, 1, 5, 98, 104, 111};
// Templates with rules of their own among ordinary ones.
constexpr int kMobTemplates[] = {0, 96, 97, 98, 99, 166, 167, 175, 179, 198, 199, 200, 202, 7};

// Every input runs at the same time of a clock of its own: the skills' cool-downs and the stamps
// of an attack read it.
constexpr int64_t kInputTimeMs = 1'700'000'000'000;
ManualClock& inputClock() {
  static ManualClock* clock = [] {
    auto c = std::make_shared<ManualClock>(kInputTimeMs);
    Clock::install(c);
    return c.get();
  }();
  return *clock;
}

void fixture() {
  inputClock().set(kInputTimeMs);
  auto& s = GameScr::st();
  if (s.efs.empty()) {
    for (int i = 0; i < 8; ++i) s.efs.push_back(std::make_shared<EffectCharPaint>());
    for (int type = 0; type < 30; ++type)
      ItemTemplates::add(std::make_shared<ItemTemplate>(
          static_cast<int16_t>(type), static_cast<int8_t>(type), 0, "i", "", 0, 0, 0, false));
    GameCanvas::st().instance = std::make_shared<GameCanvas>();
  }
  s.vCharInMap.removeAllElements();
  s.vMob.removeAllElements();
  s.vNpc.removeAllElements();
  s.vItemMap.removeAllElements();
  Char::st().myChar.reset();
  Char::st().isManualFocus = false;
  Code::st().auto_.reset();
  Auto::st().mobTargets.removeAllElements();
  Auto::st().charTargets.removeAllElements();
  // The lightning of an own attack stays in the world's effects.
  Effect2::resetLists();
  Effect2::st().vRemoveEffect2.removeAllElements();
  SendQueue::gI().clear();
  GameCanvas::st().gameTick = 0;
}

int16_t near(ByteReader& in, int centre) {
  return static_cast<int16_t>(centre + in.readByte() * 4);
}

template <class T>
bool inList(const MyVector<std::shared_ptr<T>>& v, const std::shared_ptr<T>& p) {
  for (int i = 0; i < v.size(); ++i)
    if (v.elementAt(i) == p) return true;
  return false;
}

// Every target is an object of the world (an NPC target may also stand in the character list).
void checkTargets(const Char& me) {
  const auto& s = GameScr::st();
  if (me.mobFocus && !inList(s.vMob, me.mobFocus)) std::abort();
  if (me.npcFocus && !inList(s.vNpc, me.npcFocus)) std::abort();
  if (me.itemFocus && !inList(s.vItemMap, me.itemFocus)) std::abort();
  if (me.charFocus && !inList(s.vCharInMap, me.charFocus)) std::abort();
}

template <class T>
int placeOf(const MyVector<std::shared_ptr<T>>& v, const std::shared_ptr<T>& p) {
  if (!p) return -1;
  for (int i = 0; i < v.size(); ++i)
    if (v.elementAt(i) == p) return i;
  return -2;
}

// What an input made of the world, op by op: the targets chosen (each by its place in its list),
// the own place and mana, the requests queued; at its end the size of every list of the world.
class Outcome {
 public:
  void add(int64_t v) {
    for (int i = 0; i < 8; ++i) {
      digest_ ^= static_cast<uint64_t>(v >> (8 * i)) & 0xff;
      digest_ *= 1'099'511'628'211ULL;
    }
  }
  void addOp(const Char& me) {
    const auto& s = GameScr::st();
    add(placeOf(s.vMob, me.mobFocus));
    add(placeOf(s.vNpc, me.npcFocus));
    add(placeOf(s.vCharInMap, me.charFocus));
    add(placeOf(s.vItemMap, me.itemFocus));
    add(me.cx);
    add(me.cy);
    add(me.cMP);
    add(static_cast<int64_t>(SendQueue::gI().size()));
  }
  void addWorld() {
    const auto& s = GameScr::st();
    const auto& e = Effect2::st();
    for (int n :
         {s.vCharInMap.size(), s.vMob.size(), s.vNpc.size(), s.vItemMap.size(), e.vEffect2.size(),
          e.vAnimateEffect.size(), e.vEffect2Outside.size(), e.vRemoveEffect2.size(),
          Auto::st().mobTargets.size(), Auto::st().charTargets.size()})
      add(n);
  }
  uint64_t value() const { return digest_; }

 private:
  uint64_t digest_ = 14'695'981'039'346'656'037ULL;
};

// The outcome of each input at its first run, by its bytes (the first 4,096 inputs of a run): an
// input fed again that ends otherwise met something an earlier input left behind.
void checkReplay(const uint8_t* data, size_t size, uint64_t outcome) {
  static auto* first = new std::unordered_map<std::string, uint64_t>();
  std::string bytes = size ? std::string(reinterpret_cast<const char*>(data), size) : std::string();
  const auto it = first->find(bytes);
  if (it == first->end()) {
    if (first->size() < 4096) first->emplace(std::move(bytes), outcome);
  } else if (it->second != outcome) {
    std::fprintf(stderr,
                 "an input of %zu bytes fed again ended otherwise than at its first run: something "
                 "an earlier input left behind changed it\n",
                 size);
    std::abort();
  }
}

// Characters refer to each other (targets, reported targets, hit paints), as in the game; the
// references are dropped after each input so that the world is freed.
void releaseWorld() {
  auto drop = [](Char& c) {
    c.mobFocus.reset();
    c.npcFocus.reset();
    c.charFocus.reset();
    c.itemFocus.reset();
    c.focus.removeAllElements();
    c.hitPaints.clear();
    c.attMobs.reset();
    c.attChars.reset();
    c.skillPaint.reset();
  };
  for (const auto& c : GameScr::st().vCharInMap.snapshot())
    if (c) drop(*c);
  if (auto me = Char::st().myChar) drop(*me);
}

// The objects of the last input's world: once the next input has set up its own, none of them is
// alive (nothing of an earlier input stays behind, in memory either).
std::vector<std::weak_ptr<const void>>& lastWorld() {
  static auto* objects = new std::vector<std::weak_ptr<const void>>();
  return *objects;
}
void keepLastWorld() {
  auto& objects = lastWorld();
  objects.clear();
  const auto& s = GameScr::st();
  auto keep = [&](const auto& list) {
    for (const auto& p : list.snapshot()) objects.emplace_back(p);
  };
  keep(s.vCharInMap);
  keep(s.vMob);
  keep(s.vNpc);
  keep(s.vItemMap);
  if (auto me = Char::st().myChar) objects.emplace_back(me);
}
void checkLastWorldFreed() {
  for (const auto& object : lastWorld())
    if (!object.expired()) {
      std::fprintf(stderr, "an object of the last input's world is still alive\n");
      std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  LogCapture quiet;
  static Slot slot(4);
  SlotScope scope(slot);
  fixture();
  checkLastWorldFreed();
  ByteReader in(Bytes(data, data + size));
  Outcome outcome;
  try {
    auto& s = GameScr::st();
    auto& tiles = TileMap::st();
    auto& code = Code::st();
    auto& cs = Char::st();
    Char& me = Char::gI();
    tiles.mapID = kMaps[in.readUnsignedByte() % std::size(kMaps)];
    tiles.typeMap = in.readUnsignedByte() % 4;
    me.cx = in.readShort();
    me.cy = in.readShort();
    me.cdir = in.readByte() < 0 ? -1 : 1;
    me.cTypePk = static_cast<int8_t>(in.readUnsignedByte() % 9);
    me.charID = in.readShort();
    me.statusMe = 1;
    me.cMP = in.readShort();
    if (const int cls = in.readUnsignedByte() % 8; cls < 7) {
      me.nClass = std::make_shared<NClass>();
      me.nClass->classId = cls;
    } else {
      me.nClass.reset();
    }
    // The skill (none for a type byte of 5 or more).
    auto t = std::make_shared<SkillTemplate>();
    t->id = static_cast<int8_t>(in.readUnsignedByte() % 80);
    t->type = in.readUnsignedByte() % 8;
    auto skill = std::make_shared<Skill>();
    skill->template_ = t;
    skill->dx = in.readShort();
    skill->dy = in.readShort();
    skill->maxFight = in.readByte();
    skill->coolDown = in.readShort();
    skill->manaUse = in.readShort();
    t->skills.push_back(skill);
    me.myskill = t->type < 5 ? skill : nullptr;
    const int flags = in.readUnsignedByte();
    code.isAFakeWidth = flags & 1;
    code.isAFakeHeight = flags & 2;
    code.isAFakeWave = flags & 4;
    s.isFullView = flags & 8;
    cs.isAPickYen = flags & 16;
    cs.isAPickYHM = flags & 32;
    cs.isAPickYHMS = flags & 64;
    cs.isANoPick = flags & 128;
    code.aWidthValue = in.readShort();
    code.aHeightValue = in.readShort();
    code.aWaveValue = in.readByte();
    s.auto_ = in.readUnsignedByte() % 12;
    s.cmx = near(in, me.cx - 200);
    s.cmy = near(in, me.cy - 150);
    s.gW = 400;
    s.gH = 250;
    s.cmdBarHeight = 36;
    me.testCharId = in.readShort();
    me.killCharId = in.readShort();
    me.wdx = in.readByte() > 100 ? 1 : 0;

    for (int n = in.readUnsignedByte() % 48; n > 0; --n) {
      auto m = std::make_shared<Mob>();
      m->x = near(in, me.cx);
      m->y = near(in, me.cy);
      const int b = in.readUnsignedByte();
      m->status = b % 10;
      m->levelBoss = (b >> 4) % 4;
      m->templateId = kMobTemplates[in.readUnsignedByte() % std::size(kMobTemplates)];
      m->mobId = static_cast<int16_t>(n);
      s.vMob.addElement(m);
    }
    for (int n = in.readUnsignedByte() % 24; n > 0; --n) {
      auto c = std::make_shared<Char>();
      c->cx = near(in, me.cx);
      c->cy = near(in, me.cy);
      const int b = in.readUnsignedByte();
      c->statusMe = 1 + b % 15;
      c->untargetable = b & 16;
      c->isInvisible = b & 32;
      c->cTypePk = static_cast<int8_t>(in.readUnsignedByte() % 9);
      c->charID = in.readShort();
      c->killCharId = in.readByte();
      s.vCharInMap.addElement(c);
    }
    for (int n = in.readUnsignedByte() % 16; n > 0; --n) {
      auto npc = std::make_shared<Npc>();
      npc->cx = near(in, me.cx);
      npc->cy = near(in, me.cy);
      const int b = in.readUnsignedByte();
      npc->statusMe = b & 1 ? 15 : 1;
      if (b & 2) {
        npc->template_ = std::make_shared<NpcTemplate>();
        npc->template_->npcTemplateId = b & 4 ? 13 : b;
      }
      s.vNpc.addElement(npc);
      // An NPC may stand in the character list too.
      if (b & 8) s.vCharInMap.addElement(npc);
    }
    for (int n = in.readUnsignedByte() % 24; n > 0; --n) {
      const int16_t x = near(in, me.cx), y = near(in, me.cy);
      s.vItemMap.addElement(
          std::make_shared<ItemMap>(n, static_cast<int16_t>(in.readUnsignedByte() % 32), x, y));
    }
    const int bagSlots = in.readUnsignedByte() % 4;
    me.arrItemBag.assign(static_cast<size_t>(bagSlots), std::make_shared<Item>());

    auto& canvas = GameCanvas::st();
    for (int ops = 0; in.available() > 0 && ops < kMaxOps; ++ops) {
      const int op = in.readUnsignedByte();
      switch (op % 8) {
        case 0:
        case 1:
          canvas.gameTick = (canvas.gameTick + 1) % 10'000;
          me.autoFocus();
          if (!cs.isManualFocus &&
              !!me.mobFocus + !!me.npcFocus + !!me.charFocus + !!me.itemFocus > 1)
            std::abort();
          checkTargets(me);
          break;
        case 2:
          me.focusNext();
          checkTargets(me);
          break;
        case 3: {
          me.skillPaint = std::make_shared<SkillPaint>();
          me.skillPaint->id = in.readByte();
          if (op & 8) code.auto_ = std::make_shared<Auto>();
          me.setAttack();
          code.auto_.reset();
          SendQueue::gI().clear();
          me.skillPaint.reset();
          break;
        }
        case 4: {
          // Another character strikes what the server reported.
          const int i = in.readUnsignedByte();
          if (s.vCharInMap.isEmpty()) break;
          auto c = s.vCharInMap.elementAt(i % s.vCharInMap.size());
          c->skillPaint = std::make_shared<SkillPaint>();
          c->skillPaint->id = in.readByte();
          c->mobFocus = s.vMob.isEmpty() ? nullptr : s.vMob.elementAt(i % s.vMob.size());
          c->attMobs = s.vMob.snapshot();
          if (op & 8) c->attChars = s.vCharInMap.snapshot();
          c->setAttack();
          c->skillPaint.reset();
          break;
        }
        case 5: {
          const int i = in.readUnsignedByte();
          if (!s.vCharInMap.isEmpty())
            (void)me.canAttack(s.vCharInMap.elementAt(i % s.vCharInMap.size()));
          break;
        }
        case 6: {
          // A monster or character moves, dies or comes back.
          const int i = in.readUnsignedByte();
          if (op & 8) {
            if (s.vMob.isEmpty()) break;
            auto m = s.vMob.elementAt(i % s.vMob.size());
            m->x = near(in, me.cx);
            m->status = in.readUnsignedByte() % 10;
          } else {
            if (s.vCharInMap.isEmpty()) break;
            auto c = s.vCharInMap.elementAt(i % s.vCharInMap.size());
            c->cx = near(in, me.cx);
            c->statusMe = 1 + in.readUnsignedByte() % 15;
          }
          break;
        }
        default:
          me.cx = near(in, me.cx);
          me.cy = near(in, me.cy);
          break;
      }
      outcome.addOp(me);
    }
  } catch (const GameError&) {
    // The input ended early.
  }
  outcome.addWorld();
  checkReplay(data, size, outcome.value());
  releaseWorld();
  keepLastWorld();
  return 0;
}
