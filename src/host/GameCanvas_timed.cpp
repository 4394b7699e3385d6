// Work scheduled on the slot clock and run by the slot's frame.
#include "host/GameCanvas.h"
#include "platform/Clock.h"
#include "platform/GameError.h"

namespace qel {

void GameCanvas::runLater(int64_t delayMs, std::function<void()> task) {
  st().timedTasks.emplace_back(Clock::now() + delayMs, std::move(task));
}

void GameCanvas::runDueTasks() {
  auto& tasks = st().timedTasks;
  const int64_t now = Clock::now();
  std::vector<std::function<void()>> due;
  for (auto it = tasks.begin(); it != tasks.end();) {
    if (it->first <= now) {
      due.push_back(std::move(it->second));
      it = tasks.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& task : due) guard("GameCanvas.runLater", task);
}

}  // namespace qel
