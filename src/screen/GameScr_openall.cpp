// "Mở all" and the typed-count opener: a thread of the slot's own that opens the focused bag
// stack, whole or a typed number of times, one run per item.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "autoplay/AutoThread.h"
#include "autoplay/LockGame.h"
#include "autoplay/tasks/AutoMoAll.h"
#include "autoplay/tasks/Auto_MoSL.h"
#include "host/GameCanvas.h"
#include "net/SendQueue.h"
#include "net/service/Service.h"
#include "platform/GameError.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "screen/GameScr_actions.h"
#include "screen/GameScr_bag_kit.h"
#include "ui/Command.h"
#include "ui/InputDlg.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"

namespace qel {

namespace {

constexpr int kDigits = 1;  // the count field's input type

// The slot's opening runs, of both kinds. Read and written under the slot lock; a run is joined
// once it ended (never a live one under the lock) and at the slot's end.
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

// Runs `open` on a thread of the slot's own, bound to the slot, for the item; nothing while a
// run of either kind opens it.
void startRun(const std::shared_ptr<Item>& item, const char* threadName, const char* boundary,
              std::function<void()> open) {
  OpenAllState& s = openAll();
  s.reap();
  if (s.opening(*item)) return;
  Slot& slot = s.slot;
  auto done = std::make_shared<std::atomic<bool>>(false);
  try {
    std::jthread t(
        [&slot, threadName, boundary, open = std::move(open), done](std::stop_token stop) {
          nameThread(threadName);
          {
            SlotBinding bind(slot);
            AutoStopScope stops(stop);
            guard(boundary, open);
          }
          done->store(true, std::memory_order_release);
        });
    s.runs.push_back({item, std::move(t), done});
  } catch (const std::system_error& e) {
    throw GameError(std::string(threadName) + " thread not started: " + e.what());
  }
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
  startRun(item, "open all", "AutoMoAll", [item] { AutoMoAll(item).run(); });
}

void GameScr::openCountPrompt() {
  const std::shared_ptr<Item> item = focusedBagItem();
  if (!item || item->quantity < 2) return;
  need(GameCanvas::st().inputDlg, "no input dialog")
      .show("Số lượng mở", std::make_shared<Command>("Mở", 1102671, item), kDigits);
}

void GameScr::openCountTyped(const std::shared_ptr<Item>& asked) {
  const std::optional<int32_t> count = typedNumber();
  GameCanvas::endDlg();
  if (!count || *count < 1) return GameCanvas::startOKDlg(mResources::t().invalidValueNotice);
  const std::shared_ptr<Item> item = bagItemFor(asked);
  if (!item) return;
  startRun(item, "open count", "Auto_MoSL", [item, n = *count] { Auto_MoSL(item, n).run(); });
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
