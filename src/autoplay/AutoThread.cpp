#include "autoplay/AutoThread.h"

#include "autoplay/LockGame.h"
#include "platform/Slot.h"
#include "world/TileMap.h"

namespace qel {

namespace {
thread_local std::stop_token tl_stop;
}  // namespace

AutoStopScope::AutoStopScope(std::stop_token stop) : previous_(tl_stop) {
  tl_stop = std::move(stop);
}

AutoStopScope::~AutoStopScope() {
  tl_stop = previous_;
}

bool autoStopRequested() {
  return tl_stop.stop_requested();
}

void wakeAutoThreads() {
  LockGame::st().monitor.notifyAll();
  TileMap::st().mapChangeMonitor.notifyAll();
}

bool autoSleep(int64_t ms) {
  SlotScope scope;
  if (autoStopRequested()) return false;
  if (ms <= 0) return true;
  // On the gate monitor, which the stop wakes; a release that wakes it sleeps on.
  return !LockGame::st().monitor.waitFor([] { return autoStopRequested(); }, ms);
}

}  // namespace qel
