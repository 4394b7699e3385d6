// Random server notices to the boss-waiting task's parser on a seeded slot.
//
// Input: the first byte is the level group; the rest is notices separated by line feeds. Each
// notice either leaves the waiting task current or makes a boss hunt on a known boss map
// current, linked back to it; anything else aborts.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "autoplay/Code.h"
#include "autoplay/tasks/Auto_Cho_Boss.h"
#include "autoplay/tasks/Auto_PK_Boss.h"
#include "driver/AutoplayInput.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Slot.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qel;
  fuzz::setUpDispatch("qel_bossnotice_fuzz");
  LogCapture quiet;
  ManualClockScope clock;
  auto slot = std::make_unique<Slot>(0);
  static const std::set<int> kMaps = {34, 35, 52, 14, 15, 68, 16,  67,  44, 41,
                                      59, 24, 45, 19, 36, 54, 141, 142, 143};
  {
    SlotScope scope(*slot);
    fuzz::seedGameSlot();
    CodeState& code = Code::st();
    auto waiting = std::make_shared<Auto_Cho_Boss>(size > 0 ? data[0] : 0);
    fuzz::forEachLine(data, size, size > 0 ? 1 : 0, [&](const std::string& text) {
      const int map = Auto_Cho_Boss::bossMap(waiting->levelGroup, text);
      if (map != -1 && !kMaps.count(map)) std::abort();
      code.auto_ = waiting;
      waiting->parseNotice(text);
      if (map == -1 && code.auto_ != waiting) std::abort();
      if (map != -1) {
        auto hunt = std::dynamic_pointer_cast<Auto_PK_Boss>(code.auto_);
        if (!hunt || hunt->mapID != map || hunt->auto_ != waiting || hunt->zoneID != -2)
          std::abort();
      }
    });
    code.auto_.reset();
  }
  return 0;
}
