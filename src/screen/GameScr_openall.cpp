// "Mở all": a thread of the slot's own that opens the focused bag stack, one run per item.
#include <atomic>
#include <memory>
#include <stop_token>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "autoplay/AutoThread.h"
#include "autoplay/LockGame.h"
#include "autoplay/tasks/AutoMoAll.h"
#include "net/SendQueue.h"
#include "net/service/Service.h"
#include "platform/GameError.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "screen/GameScr_actions.h"
#include "ui/Command.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"

namespace qel {

namespace {

// The slot's open-all runs. Read and written under the slot lock; a run is joined once it
// ended (never a live one under the lock) and at the slot's end.
struct OpenAllState {
  OpenAllState() : slot(Slot::current()), wake(LockGame::st().monitor) {
    // What a run uses is made first, so that it outlives this state.
    Char::st();
    GameScr::st();
    Service::gI();
    SendQueue::gI();
  }
  ~OpenAllState() { stopAll(); }

  // Stops every run and joins it; takes the slot lock itself, so none may be held.
  void stopAll() {
    std::vector<Run> batch;
    {
      SlotScope scope(slot);
      batch.swap(runs);
      for (auto& r : batch) r.thread.request_stop();
      wake.notifyAll();
    }
    for (auto& r : batch) r.thread.join();
  }

  // Joins the runs that ended.
  void reap() {
    for (auto it = runs.begin(); it != runs.end();) {
      if (it->done->load(std::memory_order_acquire)) {
        it->thread.join();
        it = runs.erase(it);
      } else {
        ++it;
      }
    }
  }

  // Whether a run opens this item: the same object, or the item of the same template that the
  // server put in its slot when it rebuilt the bag.
  bool opening(const Item& item) const {
    for (const auto& r : runs) {
      if (r.done->load(std::memory_order_acquire)) continue;
      const Item& o = *r.item;
      if (&o == &item) return true;
      if (o.indexUI == item.indexUI && o.template_ && item.template_ &&
          o.template_->id == item.template_->id)
        return true;
    }
    return false;
  }

  Slot& slot;
  SlotMonitor& wake;  // the monitor the runs' sleeps wait on
  struct Run {
    std::shared_ptr<Item> item;
    std::jthread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  std::vector<Run> runs;
};

OpenAllState& openAll() {
  return Slot::current().state<OpenAllState>();
}

}  // namespace

void GameScr::openAllFocused() {
  const std::shared_ptr<Item> item = focusedBagItem();
  if (!item || !item->template_) return;
  if (item->template_->level > Char::gI().clevel) {
    showMessage("Không thể bán trang bị đã nâng cấp", nullptr,
                std::make_shared<Command>("Quy định", 1), nullptr);
    return;
  }
  OpenAllState& s = openAll();
  s.reap();
  if (s.opening(*item)) return;
  Slot& slot = s.slot;
  auto done = std::make_shared<std::atomic<bool>>(false);
  try {
    std::jthread t([&slot, item, done](std::stop_token stop) {
      nameThread("open all");
      {
        SlotBinding bind(slot);
        AutoStopScope stops(stop);
        guard("AutoMoAll", [&] { AutoMoAll(item).run(); });
      }
      done->store(true, std::memory_order_release);
    });
    s.runs.push_back({item, std::move(t), done});
  } catch (const std::system_error& e) {
    throw GameError(std::string("open-all thread not started: ") + e.what());
  }
}

void GameScr::joinOpenAll(Slot& slot) {
  OpenAllState* s = nullptr;
  {
    SlotScope scope(slot);
    s = &slot.state<OpenAllState>();
  }
  s->stopAll();
}

}  // namespace qel
