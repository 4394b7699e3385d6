#include "autoplay/LockGame.h"

#include "platform/Log.h"
#include "autoplay/Auto.h"
#include "world/TileMap.h"

namespace qel {

LockGameState::LockGameState() : monitor(Slot::current()) {}

LockGameState& LockGame::st() {
  return Slot::current().state<LockGameState>();
}

uint64_t LockGame::arm(Gate gate) {
  SlotScope scope;
  auto& s = st();
  s.waiting[static_cast<size_t>(gate)] = true;
  return s.monitor.generation();
}

bool LockGame::wait(Gate gate, int64_t timeoutMs, uint64_t since) {
  SlotScope scope;
  auto& s = st();
  s.waiting[static_cast<size_t>(gate)] = true;
  return s.monitor.waitPast(since, timeoutMs);
}

void LockGame::release(Gate gate) {
  SlotScope scope;
  auto& s = st();
  size_t g = static_cast<size_t>(gate);
  ++s.releaseCalls[g];
  if (!s.waiting[g]) return;
  s.waiting[g] = false;
  s.monitor.notifyAll();
}

void LockGame::notifyDV() {
  printLine("NotifyDV");
  release(Gate::gateDV);
}

void LockGame::fieldBK() {
  SlotScope scope;
  auto& s = st();
  ++s.resets;
  s.waiting.fill(false);
  s.monitor.notifyAll();
  TileMap::st().isGoMap = false;
  Auto::st().isReviving = false;
  TileMap::fieldAG();
}

}  // namespace qel
