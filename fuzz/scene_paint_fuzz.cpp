// The dispatcher over any messages into a seeded world, then frames of the in-game screen's
// update and paint on a batch that counts the quads. A failure of the update is caught as the
// canvas catches it; none may escape the paint, which would lose the rest of every frame's
// picture.
//
// Input: as the dispatcher's target (messages of a command byte, a 16-bit big-endian length and
// the payload), then three frames.
#include <cstdint>
#include <memory>
#include <utility>

#include "driver/DispatchInput.h"
#include "driver/PaintFrames.h"
#include "fixture/WorldFixture.h"
#include "platform/Log.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qel::fuzz::setUpDispatch("qel_scene_paint_fuzz");
  qel::LogCapture quiet;
  auto slot = std::make_unique<qel::Slot>(0);
  {
    qel::SlotScope scope(*slot);
    qel::GameCanvas::gI();
    qel::GameCanvas::initGameCanvas();  // the screens the canvas makes at its start
    qel::GameCanvasState& c = qel::fuzz::runningCanvas();
    qel::test::world::seed();
    auto screen = std::make_shared<qel::GameScr>();
    qel::GameScr::st().instance = screen;
    c.currentScreen = screen;
    qel::fuzz::dispatchAll(data, size);
    qel::fuzz::paintFrames(c, 512, 300);
  }
  qel::fuzz::closeSlot(std::move(slot));
  return 0;
}
