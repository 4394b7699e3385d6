#pragma once
// The bound slot made ready for the game: its canvas made and running, the Vietnamese texts,
// the canvas's shared pictures and the seeded world.
#include <memory>

#include "fixture/WorldFixture.h"
#include "host/GameCanvas.h"
#include "ui/mResources.h"

namespace qel::test {

inline void prepareGameSlot() {
  GameCanvasState& c = GameCanvas::st();
  c.instance = std::make_shared<GameCanvas>();
  c.bRun = true;
  mResources::setLanguage(0);
  GameCanvas::initGameCanvas();
  GameCanvas::loadBackgroundPieces();
  world::seed();
}

}  // namespace qel::test
