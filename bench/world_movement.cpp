// The characters' per-frame update: one frame of a crowded map (50 other characters and the own
// one running, jumping and standing, with move points arriving), which every slot runs 60 times
// a second, so six slots have well under 16 ms for all of it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "host/GameCanvas.h"
#include "net/SendQueue.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/TileMap.h"
#include "world/TileSetTables.h"

namespace {

using namespace qel;

struct CrowdedMap {
  Slot slot{0};
  SlotScope scope{slot};
  CrowdedMap() {
    auto& m = TileMap::st();
    m.tmw = 60;
    m.tmh = 20;
    m.pxw = 60 * 24;
    m.pxh = 20 * 24;
    m.types = std::make_shared<std::vector<int32_t>>(60 * 20, 0);
    for (int col = 0; col < 60; ++col) {
      (*m.types)[static_cast<size_t>(15 * 60 + col)] = tileset::kGround;
      if (col % 9 == 0) (*m.types)[static_cast<size_t>(14 * 60 + col)] = tileset::kWallRight;
    }
    for (int i = 0; i < 50; ++i) {
      auto c = std::make_shared<Char>();
      c->charID = i;
      c->cx = 30 + i * 27;
      c->cy = 360;
      c->cHP = c->cMaxHP = 100;
      GameScr::st().vCharInMap.addElement(c);
    }
    Char& me = Char::gI();
    me.cx = 200;
    me.cy = 360;
    me.cHP = me.cMaxHP = 100;
  }
};

void BM_MapFrame(benchmark::State& state) {
  CrowdedMap map;
  auto& list = GameScr::st().vCharInMap;
  int frame = 0;
  for (auto _ : state) {
    if (++GameCanvas::st().gameTick > 10'000) GameCanvas::st().gameTick = 0;
    // Every few frames the server reports a new position for some of them.
    if (frame % 4 == 0) {
      for (int i = frame % 5; i < list.size(); i += 5) {
        auto c = list.elementAt(i);
        c->addMovePoint(30 + (c->cx + 97 * (frame + i)) % 1380, frame % 12 == 0 ? 330 : 360);
      }
    }
    GameScr::updateChars();
    SendQueue::gI().clear();
    ++frame;
  }
  state.SetItemsProcessed(state.iterations() * (list.size() + 1));
}
BENCHMARK(BM_MapFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
