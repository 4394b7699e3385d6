// The dispatcher over any messages, into a seeded world.
//
// Input: messages one after another, each a command byte, a 16-bit big-endian length and that
// many payload bytes (fewer when the input ends first). Every input starts from a fresh slot
// holding the seeded world of the tests (own and other characters, monsters, non-player
// characters, ground items, the bag, the templates, a held map), so a map entry can be followed
// by the map file it asked for. A map build's picture step runs at once, as on the window
// thread. A task is current, with a selected skill of the own character, so that the message
// hook, the special-monster list and the PK list see every message. The home folder is a
// temporary one; diagnostic lines are swallowed. No single allocation while the messages are
// handled may pass 16 MiB (a length or count from a payload is never allocated by), the largest
// map's mini-map picture staying far below it.
#include <cstdint>
#include <memory>

#include "autoplay/Code.h"
#include "autoplay/tasks/Auto_TuDanh.h"
#include "driver/AllocationCap.h"
#include "driver/DispatchInput.h"
#include "fixture/WorldFixture.h"
#include "net/Session_ME.h"
#include "platform/Log.h"
#include "platform/Slot.h"
#include "world/Char.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qel::fuzz::setUpDispatch("qel_dispatch_fuzz");
  qel::LogCapture quiet;
  auto slot = std::make_unique<qel::Slot>(0);
  {
    qel::SlotScope scope(*slot);
    qel::fuzz::runningCanvas();
    qel::test::world::seed();
    auto skillTemplate = std::make_shared<qel::SkillTemplate>();
    auto skill = std::make_shared<qel::Skill>();
    skill->template_ = skillTemplate;
    skill->manaUse = 5;
    skill->dx = 60;
    skill->dy = 40;
    qel::Char::gI().myskill = skill;
    qel::Code::startTask(qel::Code::st().tuDanh);
    qel::fuzz::AllocationCap cap(16u << 20);
    qel::fuzz::dispatchAll(data, size);
  }
  if (slot->stateIfMade<qel::Session_ME>()) {
    qel::SlotBinding bind(*slot);
    qel::Session_ME::gI().shutdown();
  }
  return 0;
}
