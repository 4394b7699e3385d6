// Random worlds (monsters, characters, the party, ground items, the own skill, the auto-play
// switches, the recorded spots and the zone list) through the attack step and the monster
// choice, on a seeded slot with a manual clock. The calls run on a task thread of the slot whose
// pauses this thread ends; nothing but a reported game error may leave them, and each call ends.
//
// Input: bytes read in order (zero once it runs out): the task kind, switches, the own skill and
// position, then counted lists of monsters, special monsters, characters, party rows, ground
// items and spots, the zone list, and the calls' filter and flags.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "autoplay/Auto.h"
#include "autoplay/Code.h"
#include "autoplay/tasks/Auto_TanSat.h"
#include "autoplay/tasks/Auto_TuDanh.h"
#include "driver/AutoplayInput.h"
#include "net/SendQueue.h"
#include "platform/Clock.h"
#include "platform/GameError.h"
#include "platform/Log.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/ItemMap.h"
#include "world/Mob.h"
#include "world/MobTemplate.h"
#include "world/NClass.h"
#include "world/Party.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"
#include "world/TileMap.h"

namespace {

using namespace qel;

class Input {
 public:
  Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  int byte() { return at_ < size_ ? data_[at_++] : 0; }
  bool flag() { return byte() & 1; }
  int signedByte() { return static_cast<int8_t>(byte()); }
  // A coordinate around the seeded map (a little past its edges).
  int coord() { return (byte() << 1 | (byte() & 1)) - 40; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

void mobTemplatesUpTo(int upTo) {
  auto& table = Mob::st().arrMobTemplate;
  while (static_cast<int>(table.size()) <= upTo) {
    auto t = std::make_shared<MobTemplate>();
    t->mobTemplateId = static_cast<int16_t>(table.size());
    t->imgs.emplace();
    table.push_back(t);
  }
}

int mobTemplate(Input& in) {
  static const int kSpecial[] = {202, 225};
  const int b = in.byte();
  return b >= 250 ? kSpecial[b & 1] : b % 12;
}

std::shared_ptr<Mob> mob(Input& in, int id) {
  const int x = in.coord(), y = in.coord();
  const int levelBoss = in.byte() % 5;
  const bool isBoss = in.flag();
  const int hp = in.signedByte();
  auto m = std::make_shared<Mob>(0, false, false, false, false, false, mobTemplate(in), 0, hp, 1,
                                 100, x, y, 5, levelBoss, isBoss, false);
  m->mobId = static_cast<int16_t>(id);
  m->status = static_cast<int8_t>(in.byte() % 10);
  m->x = x + in.signedByte() % 40;
  m->y = y + in.signedByte() % 40;
  return m;
}

void buildWorld(Input& in) {
  mobTemplatesUpTo(225);
  CharState& sw = Char::st();
  CodeState& code = Code::st();
  sw.isAChuyenMapHetQuai = in.flag();
  sw.isANePk = in.flag();
  sw.isAReMap = in.flag();
  sw.isASanTaTl = in.flag();
  sw.isADanhQuai = in.flag();
  code.isAPK = in.flag();
  code.isADanhCVT = in.flag();
  code.isADanhCK = in.flag();
  code.isAFakeWidth = in.flag();
  code.aWidthValue = in.byte();
  code.isAFakeHeight = in.flag();
  code.aHeightValue = in.byte();
  code.aAttackRangeValue = in.flag() ? in.byte() * 4 : -1;
  code.PosX = in.coord();
  code.PosY = in.coord();
  code.indexCVT = in.signedByte() % 8;
  code.currentZoneIndex = in.signedByte() % 8;

  Char& me = Char::gI();
  me.cx = in.coord();
  me.cy = in.coord();
  me.cHP = in.signedByte() * 10;
  me.cTypePk = static_cast<int8_t>(in.byte() % 6);
  me.cPk = static_cast<int8_t>(in.byte() % 20);
  auto cls = std::make_shared<NClass>();
  cls->classId = in.byte() % 7;
  me.nClass = cls;
  if (!in.flag()) {
    static std::shared_ptr<SkillTemplate> templates[4];
    const int type = in.byte() % 4;
    if (!templates[type]) {
      templates[type] = std::make_shared<SkillTemplate>();
      templates[type]->type = static_cast<int8_t>(type + 1);
    }
    templates[type]->id = static_cast<int8_t>(in.byte() % 80);
    auto skill = std::make_shared<Skill>();
    skill->template_ = templates[type];
    skill->dx = in.byte();
    skill->dy = in.byte();
    skill->maxFight = in.byte() % 20;
    skill->coolDown = in.byte() * 10;
    me.myskill = skill;
    me.vSkill.addElement(skill);
  } else {
    me.myskill.reset();
  }
  Auto::st().skill = me.myskill;

  auto& scr = GameScr::st();
  scr.vMob.removeAllElements();
  for (int n = in.byte() % 24, i = 0; i < n; ++i) scr.vMob.addElement(mob(in, i));
  Auto::st().vMob.removeAllElements();
  for (int n = in.byte() % 4, i = 0; i < n; ++i) Auto::st().vMob.addElement(mob(in, 100 + i));
  scr.vCharInMap.removeAllElements();
  Auto::st().vCharPK.removeAllElements();
  for (int n = in.byte() % 8, i = 0; i < n; ++i) {
    auto c = std::make_shared<Char>();
    c->charID = 3000 + i;
    c->cName = (in.flag() ? "[VIP]" : "") + std::string("Người ") + std::to_string(i);
    c->cx = in.coord();
    c->cy = in.coord();
    c->cHP = in.signedByte();
    c->cTypePk = static_cast<int8_t>(in.byte() % 6);
    c->statusMe = in.byte() % 16;
    if (in.flag()) c->killCharId = me.charID;
    scr.vCharInMap.addElement(c);
    if (in.flag()) Auto::st().vCharPK.addElement(c);
  }
  scr.vParty.removeAllElements();
  for (int n = in.byte() % 4, i = 0; i < n; ++i) {
    const int id = in.flag() ? me.charID : 3000 + in.byte() % 8;
    scr.vParty.addElement(std::make_shared<Party>(id, in.byte() % 7, "Người", false));
  }
  scr.vItemMap.removeAllElements();
  for (int n = in.byte() % 4, i = 0; i < n; ++i) {
    auto item =
        std::make_shared<ItemMap>(i, static_cast<int16_t>(in.byte() % 8), in.coord(), in.coord());
    scr.vItemMap.addElement(item);
  }
  code.slayPosX.removeAllElements();
  code.slayPosY.removeAllElements();
  for (int n = in.byte() % 5, i = 0; i < n; ++i) {
    code.slayPosX.addElement(in.coord());
    code.slayPosY.addElement(in.coord());
  }
  code.zoneList.clear();
  for (int n = in.byte() % 4, i = 0; i < n; ++i) code.zoneList.push_back(in.signedByte() % 12);
}

// Runs f on a task thread of the slot, ending its pauses from here; aborts when it never ends.
void onTaskThread(Slot& slot, ManualClock& clock, const std::function<void()>& f) {
  std::atomic<bool> done{false};
  std::atomic<bool> escaped{false};
  std::thread t([&] {
    SlotBinding bind(slot);
    {
      SlotScope scope(slot);
      try {
        f();
      } catch (const GameError&) {
        // A reported failure of the call (a missing skill, a list gone).
      } catch (...) {
        escaped = true;
      }
    }
    done = true;
  });
  // Each pause of the calls is at most a few seconds; a call that keeps pausing never ends.
  for (int rounds = 0; !done; ++rounds) {
    if (rounds > 2'000'000) std::abort();
    clock.advanceWaiting(50);
    std::this_thread::yield();
  }
  t.join();
  if (escaped) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setUpDispatch("qel_attack_fuzz");
  LogCapture quiet;
  ManualClockScope clock;
  auto slot = std::make_unique<Slot>(0);
  Input in(data, size);
  std::shared_ptr<Auto> task;
  int filter = -1, flags = -1;
  bool leaderOrSolo = false;
  {
    SlotScope scope(*slot);
    fuzz::seedGameSlot();
    if (in.flag())
      task = std::make_shared<Auto_TuDanh>();
    else
      task = std::make_shared<Auto_TanSat>();
    task->isInCave = in.flag();
    task->isLeader = in.flag();
    task->mapID = in.flag() ? 157 + in.byte() % 3 : TileMap::st().mapID;
    task->lastAttackTime = Clock::now() - in.byte() * 40;
    buildWorld(in);
    filter = in.flag() ? mobTemplate(in) : -1;
    flags = in.signedByte() % 16;
    leaderOrSolo = in.flag();
    SendQueue::gI().clear();
  }
  const int calls = 1 + in.byte() % 3;
  for (int i = 0; i < calls; ++i) {
    onTaskThread(*slot, clock.clock(), [&] { task->autoAttack(filter, flags); });
    onTaskThread(*slot, clock.clock(), [&] {
      task->findBestMobTarget(Char::gI(), filter, flags, nullptr, leaderOrSolo);
    });
    SlotScope scope(*slot);
    SendQueue::gI().clear();
    clock->advance(in.byte() * 20);
  }
  return 0;
}
