// Random lines typed into the own chat line's console, on a seeded slot with a manual clock.
//
// Input: the first byte picks the map the own character stands on (a school, a village, a plain
// map, a work-anywhere map); the rest is lines separated by line feeds, each handed to the
// console. No failure may leave the console. Map travel is held off (a journey counts as under
// way): its threads wait on map entries that never come here and have targets of their own.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "autoplay/Code.h"
#include "driver/AutoplayInput.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Slot.h"
#include "world/Char.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"
#include "world/TileMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qel;
  fuzz::setUpDispatch("qel_console_fuzz");
  LogCapture quiet;
  ManualClockScope clock;
  auto slot = std::make_unique<Slot>(0);
  {
    SlotScope scope(*slot);
    fuzz::seedGameSlot();
    // The skill refers to its template without keeping it.
    static const auto skillTemplate = std::make_shared<SkillTemplate>();
    auto skill = std::make_shared<Skill>();
    skill->template_ = skillTemplate;
    skill->maxFight = 3;
    Char::gI().myskill = skill;
    static const int kMaps[] = {1, 10, 27, 72, 2, 95};
    if (size > 0) TileMap::st().mapID = static_cast<int16_t>(kMaps[data[0] % 6]);
    fuzz::forEachLine(data, size, size > 0 ? 1 : 0, [](const std::string& line) {
      try {
        Code::handleChat(line);
      } catch (...) {
        std::abort();
      }
    });
  }
  return 0;
}
