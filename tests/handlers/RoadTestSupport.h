#pragma once
// A slot against the scripted server over loopback, on the manual clock: set up as the window
// sets a slot up (zoom 2, a 512 x 300 canvas, Vietnamese, the seeded world), connected through
// its real session and dispatcher, with a window pump running the tasks posted to it.
//
//   class MyRoadTest : public test::RoadTest {};
//   TEST_F(MyRoadTest, ...) {
//     road.mapFiles[2] = ...;
//     connect();                          // the key exchanged
//     road.push(-18, kit::mapEntry(e));   // into the world
//     ASSERT_TRUE(inGameOn(2));
//   }
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "handlers/Controller.h"
#include "handlers/GameSlotSupport.h"
#include "host/GameCanvas.h"
#include "host/HostTestSupport.h"
#include "host/MotherCanvas.h"
#include "net/Session_ME.h"
#include "peer/LoginRoad.h"
#include "peer/Peer.h"
#include "screen/GameScr.h"
#include "support/ProcessState.h"
#include "ui/mResources.h"
#include "world/TileMap.h"
#include "world/WorldTestSupport.h"

namespace qel::test {

constexpr int kRoadWaitMs = 20'000;  // real time, for any step of the slot and the server

class RoadTest : public ::testing::Test {
 protected:
  static constexpr int kWaitMs = kRoadWaitMs;

  void SetUp() override {
    locked(w.slot, [] {
      Display::setZoomLevel(2);
      Display::setSize(1024, 600);
      MotherCanvas::gI().zoomLevel = 2;
      setCanvasSize(512, 300);
      mScreen::st().cmdH = 26;
      prepareGameSlot();
      return 0;
    });
  }
  void TearDown() override {
    TileMap::joinJourney(w.slot);
    if (peer) shutDownSession(*locked(w.slot, [] { return &Session_ME::gI(); }));
    peer.reset();
    pump.reset();
  }

  // Starts the server on the road's script and connects the slot to it (the key exchanged).
  void connect() {
    peer = std::make_unique<peer::Peer>(road.script());
    pump = std::make_unique<WindowPump>(w.slot);
    Session_ME* session = locked(w.slot, [] {
      Session_ME& s = Session_ME::gI();
      s.messageHandler = Controller::me();
      return &s;
    });
    session->connect("127.0.0.1", peer->port());
    ASSERT_TRUE(until([] { return Session_ME::gI().keyReceived(); })) << peer->dump();
  }
  // Polls cond under the slot lock (real time, bounded).
  bool until(const std::function<bool()>& cond, int timeoutMs = kWaitMs) {
    return eventually([&] { return locked(w.slot, cond); }, timeoutMs);
  }
  // The in-game screen is current on the map, which is built.
  bool inGameOn(int map) {
    return until([map] {
      return GameScr::isCurrent() && TileMap::st().mapID == map && !GameCanvas::st().isLoading;
    });
  }

  ProcessStateScope process;  // the display and the window thread put back at the end
  ManualClockScope clock;
  WorldSlot w;
  peer::LoginRoad road;
  std::unique_ptr<peer::Peer> peer;
  std::unique_ptr<WindowPump> pump;
};

}  // namespace qel::test
