#include "autoplay/console/Runners.h"

#include <cstring>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "autoplay/AutoThread.h"
#include "platform/GameError.h"
#include "platform/Slot.h"
#include "platform/SlotEnd.h"

namespace qel {

namespace {

struct Runner {
  const char* kind;
  bool running = true;
  std::jthread thread;
};

struct RunnersState {
  RunnersState();
  std::vector<std::shared_ptr<Runner>> runners;
};

RunnersState& state() { return Slot::current().state<RunnersState>(); }

RunnersState::RunnersState() {
  Slot& slot = Slot::current();
  atSlotEnd(slot, [&slot] {
    std::vector<std::jthread> threads;
    {
      SlotScope scope(slot);
      RunnersState* s = slot.stateIfMade<RunnersState>();
      if (!s) return;
      for (auto& r : s->runners) {
        r->thread.request_stop();
        threads.push_back(std::move(r->thread));
      }
      s->runners.clear();
      SlotBinding bind(slot);
      wakeAutoThreads();
    }
    SlotUnlock unlock;
    for (auto& t : threads)
      if (t.joinable()) t.join();
  });
}

}  // namespace

bool Runners::start(const char* kind, std::function<void()> body) {
  SlotScope scope;
  RunnersState& s = state();
  if (alive(kind)) return false;
  // Runners that ended are joined by the new thread first, never under the slot lock.
  std::vector<std::jthread> ended;
  std::vector<std::shared_ptr<Runner>> kept;
  for (auto& r : s.runners) {
    if (r->running)
      kept.push_back(r);
    else
      ended.push_back(std::move(r->thread));
  }
  auto runner = std::make_shared<Runner>();
  runner->kind = kind;
  Slot& slot = Slot::current();
  try {
    runner->thread = std::jthread([&slot, kind, runner, body = std::move(body),
                                   ended = std::move(ended)](std::stop_token stop) mutable {
      for (auto& t : ended)
        if (t.joinable()) t.join();
      ended.clear();
      nameThread(kind);
      SlotBinding bind(slot);
      AutoStopScope stopScope(stop);
      guard(kind, body);
      SlotScope end;
      runner->running = false;
    });
  } catch (const std::system_error& e) {
    throw GameError(std::string(kind) + " not started: " + e.what());
  }
  kept.push_back(std::move(runner));
  s.runners = std::move(kept);
  return true;
}

bool Runners::alive(const char* kind) {
  SlotScope scope;
  for (const auto& r : state().runners)
    if (r->running && std::strcmp(r->kind, kind) == 0) return true;
  return false;
}

}  // namespace qel
