// The monster, character-update, timed-effect and pet cases over outside payloads, into the
// seeded world with monster templates of both frame layouts: -28 / -108 and the souls, the
// monsters added by 122, the effects of 125 and the -30 cases.
//
// Input: one byte choosing the message (0: -28 / -108 with the rest after the sub-command,
// 1: -28, 2: 122, 3: 125, 4: -30), then its payload.
#include <cstdint>
#include <memory>

#include "FuzzHome.h"
#include "driver/AllocationCap.h"
#include "driver/DispatchInput.h"
#include "fixture/WorldFixture.h"
#include "handlers/Controller.h"
#include "host/GameCanvas.h"
#include "net/Message.h"
#include "net/SendQueue.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Res.h"
#include "platform/Slot.h"
#include "render/Display.h"
#include "screen/GameScr.h"
#include "world/Mob.h"

namespace {

using namespace qel;

void setUpOnce() {
  static bool done = [] {
    fuzz::useOwnHome();
    Display::setZoomLevel(2);
    Display::setSize(1024, 600);
    Slot::setWindowThread();
    return true;
  }();
  (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  setUpOnce();
  LogCapture quiet;
  Slot slot(0);
  SlotScope scope(slot);
  fuzz::runningCanvas();
  Res::init();
  test::world::seed();
  // Templates up to 239, so that both layouts are reached.
  auto& table = Mob::st().arrMobTemplate;
  while (table.size() < 240) {
    auto t = std::make_shared<MobTemplate>();
    t->mobTemplateId = static_cast<int16_t>(table.size());
    t->imgs.emplace();
    table.push_back(t);
  }
  fuzz::AllocationCap cap(16u << 20);
  static const int kCommands[] = {-28, -28, 122, 125, -30};
  const int choice = data[0] % 5;
  Bytes payload;
  if (choice == 0) payload.push_back(-108);
  payload.insert(payload.end(), reinterpret_cast<const int8_t*>(data) + 1,
                 reinterpret_cast<const int8_t*>(data) + size);
  Controller::me()->onMessage(std::make_shared<Message>(kCommands[choice], std::move(payload)));
  SendQueue::gI().clear();
  return 0;
}
