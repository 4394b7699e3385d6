// The dispatcher over any messages, into a seeded world.
//
// Input: messages one after another, each a command byte, a 16-bit big-endian length and that
// many payload bytes (fewer when the input ends first). Every input starts from a fresh slot
// holding the seeded world of the tests (own and other characters, monsters, non-player
// characters, ground items, the bag, the templates, a held map), so a map entry can be followed
// by the map file it asked for. A map build's picture step runs at once, as on the window
// thread. The home folder is a temporary one; diagnostic lines are swallowed. No single
// allocation while the messages are handled may pass 16 MiB (a length or count from a payload
// is never allocated by), the largest map's mini-map picture staying far below it.
#include <stdlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>

#include "driver/AllocationCap.h"
#include "fixture/WorldFixture.h"
#include "handlers/Controller.h"
#include "host/GameCanvas.h"
#include "host/MotherCanvas.h"
#include "net/Message.h"
#include "net/Session_ME.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Slot.h"
#include "render/Display.h"
#include "ui/mResources.h"

namespace {

void setUpOnce() {
  static bool done = [] {
    char dir[] = "/tmp/qel_dispatch_fuzz_XXXXXX";
    if (!::mkdtemp(dir)) std::abort();
    qel::setHomeDir(dir);
    qel::setWorkDir(dir);
    qel::Display::setZoomLevel(2);
    qel::Display::setSize(1024, 600);
    qel::Slot::setWindowThread();
    return true;
  }();
  (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setUpOnce();
  qel::LogCapture quiet;
  auto slot = std::make_unique<qel::Slot>(0);
  {
    qel::SlotScope scope(*slot);
    qel::GameCanvasState& c = qel::GameCanvas::st();
    c.w = 512;
    c.h = 300;
    c.hw = 256;
    c.hh = 150;
    c.bRun = true;
    qel::test::world::seed();
    auto controller = qel::Controller::me();
    qel::fuzz::AllocationCap cap(16u << 20);
    size_t at = 0;
    while (at + 3 <= size) {
      int command = static_cast<int8_t>(data[at]);
      size_t length = (static_cast<size_t>(data[at + 1]) << 8) | data[at + 2];
      at += 3;
      length = std::min(length, size - at);
      qel::Bytes payload(reinterpret_cast<const int8_t*>(data + at),
                         reinterpret_cast<const int8_t*>(data + at + length));
      at += length;
      controller->gameAA(std::make_shared<qel::Message>(command, std::move(payload)));
    }
  }
  if (slot->stateIfMade<qel::Session_ME>()) {
    qel::SlotBinding bind(*slot);
    qel::Session_ME::gI().shutdown();
  }
  return 0;
}
