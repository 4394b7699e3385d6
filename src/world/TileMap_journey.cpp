// Journeys in the background: goToMap and nextMap start a thread of the slot's own, one at a time.
#include <system_error>
#include <utility>

#include "autoplay/Auto_GoMap.h"
#include "autoplay/Auto_NextMap.h"
#include "host/GameCanvas.h"
#include "net/Session_ME.h"
#include "platform/GameError.h"
#include "screen/GameScr.h"
#include "world/TileMap.h"

namespace qel {

namespace {

// Runs a Runner on the slot's journey thread; nothing while a journey or a route travel runs.
template <class Runner>
void startJourney(int argument) {
  SlotScope scope;
  auto& s = TileMap::st();
  if (s.journeyBusy || s.routing) return;
  GameCanvas::startWaitDlgWithoutCancel();
  Slot& slot = Slot::current();
  s.journeyBusy = true;
  // The previous journey has ended (journeyBusy was clear); the new thread joins it first, so
  // no thread is ever joined under the slot lock.
  std::thread previous = std::move(s.journey);
  try {
    s.journey = std::thread([&slot, previous = std::move(previous), argument]() mutable {
      if (previous.joinable()) previous.join();
      nameThread("journey");
      SlotBinding bind(slot);
      Runner(argument).run();
      SlotScope scope;
      TileMap::st().journeyBusy = false;
    });
  } catch (const std::system_error& e) {
    s.journeyBusy = false;
    GameCanvas::endDlg();
    throw GameError(std::string("journey thread not started: ") + e.what());
  }
}

}  // namespace

void TileMap::goToMap(int mapId) {
  startJourney<Auto_GoMap>(mapId);
}

void TileMap::nextMap(int index) {
  startJourney<Auto_NextMap>(index);
}

void TileMap::joinJourney(Slot& slot) {
  std::thread t;
  {
    SlotScope scope(slot);
    t = std::move(slot.state<TileMapState>().journey);
  }
  if (t.joinable()) t.join();
}

void TileMap::endJourney() {
  Slot& slot = Slot::current();
  // Screen and dialog work belongs to the window thread (the leave hook of the screen replaced
  // runs there too).
  try {
    slot.post([] {
      guard("TileMap.endJourney", [] {
        if (Session_ME::gI().connected) GameScr::gI().switchToMe();
      });
      GameCanvas::endDlg();
      GameCanvas::st().isLoading = false;
    });
  } catch (const GameError&) {
    // The slot is closed: nothing is shown any more.
  }
}

}  // namespace qel
