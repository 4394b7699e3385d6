#pragma once
// The item windows' roads in a real window: the own character "Kiếm" with the fixture's money
// and an empty bag, whether a window's painter drew, and the closer of every item window.
#include <algorithm>
#include <string>

#include "handlers/WorldWindowTest.h"
#include "peer/WorldKit.h"
#include "screen/GameScr.h"

namespace qel::test {

class ItemRoadTest : public WorldWindowTest {
 protected:
  // The own character with 2,500,750 xu, 150,000 yen, 5,000 gold and that many empty bag slots.
  static peer::kit::PeerOwnChar richOwn(size_t bagSlots) {
    peer::kit::PeerOwnChar own;
    own.xu = 2'500'750;
    own.yen = 150'000;
    own.luong = 5'000;
    own.bag.assign(bagSlots, {});
    return own;
  }
  // The window the server opened is painted (the painters note their names).
  bool shown(const std::string& painter) {
    return frameUntil([&painter](GameCanvasState&) {
      const auto& p = GameScr::st().windowsPainted;
      return std::find(p.begin(), p.end(), painter) != p.end();
    });
  }
  void closeAll() {
    // The close key's action belongs to the action dispatcher; the test closes for it.
    slot1([](GameCanvasState&) {
      GameScr::gI().resetButton();
      return 0;
    });
    for (int i = 0; i < 3; ++i) app->frame();
  }
};

}  // namespace qel::test
