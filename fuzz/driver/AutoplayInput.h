#pragma once
// The auto-play targets' common ground: the current slot made a running game (its canvas and
// texts, the seeded world) with map travel held off (a journey counts as under way: its threads
// would wait on map entries that never come here), and an input split into lines.
#include <cstdint>
#include <memory>
#include <string>

#include "DispatchInput.h"
#include "fixture/WorldFixture.h"
#include "host/GameCanvas.h"
#include "ui/mResources.h"
#include "world/TileMap.h"

namespace qel::fuzz {

inline void seedGameSlot() {
  GameCanvasState& c = runningCanvas();
  c.instance = std::make_shared<GameCanvas>();
  mResources::setLanguage(0);
  GameCanvas::initGameCanvas();
  test::world::seed();
  TileMap::st().journeyBusy = true;
}

// Each line of data[from..size) (split at line feeds; the last may be empty), in order.
template <class F>
void forEachLine(const uint8_t* data, size_t size, size_t from, F&& f) {
  for (size_t at = from; at <= size;) {
    size_t end = at;
    while (end < size && data[end] != '\n') ++end;
    f(std::string(reinterpret_cast<const char*>(data + at), end - at));
    at = end + 1;
  }
}

}  // namespace qel::fuzz
