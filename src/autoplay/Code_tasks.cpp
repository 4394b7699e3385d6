// The start and the hand-back of tasks.
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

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
  Code::armAndHandOver(task, [&] {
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
  });
}

}  // namespace

void Code::handOver(const std::shared_ptr<Auto>& task, std::shared_ptr<Auto> before) {
  if (!task) return;
  SlotScope scope;
  CodeState& code = st();
  // The chain from the current task down without the task, whose place its link before it was
  // armed takes; a loop left by older links ends it.
  std::vector<std::shared_ptr<Auto>> chain;
  std::unordered_set<const Auto*> seen;
  for (std::shared_ptr<Auto> t = code.auto_; t && seen.insert(t.get()).second;
       t = t == task ? before : t->auto_)
    if (t != task) chain.push_back(t);
  for (size_t i = 0; i < chain.size(); ++i)
    chain[i]->auto_ = i + 1 < chain.size() ? chain[i + 1] : nullptr;
  task->auto_ = chain.empty() ? nullptr : chain.front();
  code.auto_ = task;
}

void Code::armAndHandOver(const std::shared_ptr<Auto>& task, const std::function<void()>& arm) {
  if (!task) return;
  SlotScope scope;
  std::shared_ptr<Auto> before = task->auto_;
  try {
    arm();
  } catch (...) {
    task->auto_ = std::move(before);  // not made current: its place in the chain stays
    throw;
  }
  handOver(task, std::move(before));
}

void Code::stopAuto() {
  SlotScope scope;
  LockGame::resetAllGates();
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
  if (resetGates) LockGame::resetAllGates();
  code.auto_ = task.auto_;
  return true;
}

}  // namespace qel
