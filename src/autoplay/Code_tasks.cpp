// The start and the hand-back of tasks.
#include <optional>
#include <utility>

#include "autoplay/Auto.h"
#include "autoplay/Code.h"
#include "autoplay/LockGame.h"
#include "platform/Slot.h"
#include "world/Char.h"
#include "world/TileMap.h"

namespace qel {

namespace {

void start(const std::shared_ptr<Auto>& task, std::optional<std::pair<int, int>> home) {
  if (!task) return;
  SlotScope scope;
  std::shared_ptr<Auto> before = task->auto_;
  task->armBase();
  Auto::st().isCheckMP = false;
  if (home) {
    task->mapID = home->first;
    task->zoneID = home->second;
  } else {
    const TileMapState& map = TileMap::st();
    const Char& me = Char::gI();
    task->mapID = map.mapID;
    task->zoneID = map.zoneID;
    task->cx = me.cx;
    task->cy = me.cy;
  }
  Code::handOver(task, std::move(before));
}

}  // namespace

void Code::handOver(const std::shared_ptr<Auto>& task, std::shared_ptr<Auto> before) {
  if (!task) return;
  SlotScope scope;
  CodeState& code = st();
  // A task is never linked to itself: made current while current it keeps its link.
  task->auto_ = code.auto_ == task ? std::move(before) : code.auto_;
  code.auto_ = task;
}

void Code::stopAuto() {
  SlotScope scope;
  LockGame::fieldBK();
  st().auto_.reset();
}

void Code::startTask(const std::shared_ptr<Auto>& task) {
  start(task, std::nullopt);
}

void Code::startTask(const std::shared_ptr<Auto>& task, int mapId, int zoneId) {
  start(task, std::make_pair(mapId, zoneId));
}

bool Code::handBack(const Auto& task, bool resetGates) {
  SlotScope scope;
  CodeState& code = st();
  if (code.auto_.get() != &task) return false;
  if (resetGates) LockGame::fieldBK();
  code.auto_ = task.auto_;
  return true;
}

}  // namespace qel
