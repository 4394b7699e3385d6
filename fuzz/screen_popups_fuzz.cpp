// The zone list and the lucky draw from any payload, through the dispatcher, into a seeded world
// with the in-game screen current; then the window upkeep counts down for a minute of frames on
// a manual clock. No failure may escape; an opened zone list holds a population and a party
// count per zone; an opened draw lies in its window, its lines wrapped.
//
// Input: a flags byte (bit 0: the lucky draw, else the zone list; bit 1: the draw's "typemoi"
// first text is written before the payload; bit 2: a large touch canvas; bits 3 to 7: the
// frames' step, 20 to 1,260 ms), then the payload after the command byte.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "driver/DispatchInput.h"
#include "fixture/WorldFixture.h"
#include "net/Session_ME.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qel;
  fuzz::setUpDispatch("qel_screen_popups_fuzz");
  LogCapture quiet;
  ManualClockScope clock;
  const uint8_t flags = size ? data[0] : 0;
  const bool draw = flags & 1;
  Bytes payload;
  if (draw && (flags & 2))
    for (char b : std::string("\0\7typemoi", 9)) payload.push_back(static_cast<int8_t>(b));
  if (size > 1) payload.insert(payload.end(), data + 1, data + size);
  auto slot = std::make_unique<Slot>(0);
  {
    SlotScope scope(*slot);
    GameCanvasState& c = fuzz::runningCanvas();
    c.isTouchControlLargeScreen = flags & 4;
    test::world::seed();
    auto screen = std::make_shared<GameScr>();
    auto& s = GameScr::st();
    s.instance = screen;
    c.currentScreen = screen;
    s.gW = c.w;
    s.gW2 = c.w / 2;
    s.gH2 = c.h / 2;
    Controller::me()->onMessage(std::make_shared<Message>(draw ? 53 : 36, std::move(payload)));
    if (s.isPaintZone && (s.zones.empty() || s.zones.size() != s.zoneParties.size())) std::abort();
    const int step = 20 + 40 * (flags >> 3);
    for (int t = 0; t < 60'000; t += step) {
      screen->updateOpenWindows();
      if (s.isPaintVXMM) {
        if (s.popupW < 1 || s.popupH < 1) std::abort();
        for (const auto& line : screen->texts)
          if (line.find('\n') != std::string::npos) std::abort();
      }
      clock->advance(step);
    }
  }
  if (slot->stateIfMade<Session_ME>()) {
    SlotBinding bind(*slot);
    Session_ME::gI().shutdown();
  }
  return 0;
}
