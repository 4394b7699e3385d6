#include "autoplay/Code.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <system_error>

#include "autoplay/AutoDapDo.h"
#include "autoplay/Auto_NVHN.h"
#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "platform/GameError.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Item.h"

namespace qel {

CodeState::CodeState()
    : aDapDo(std::make_shared<AutoDapDo>()), nvhn(std::make_shared<Auto_NVHN>()) {}

CodeState& Code::st() {
  return Slot::current().state<CodeState>();
}

namespace {

// The worker's sleep between passes: a stop request ends it at once.
struct WorkerWake {
  std::mutex m;
  std::condition_variable cv;
};

constexpr int64_t kWorkerPassMs = 10;

}  // namespace

void Code::fieldAA() {
  CodeState& code = st();
  if (code.isAuto) return;
  Slot& slot = Slot::current();
  std::shared_ptr<std::jthread> previous = std::move(code.fieldCB);
  if (previous) previous->request_stop();  // it has seen isAuto clear, or is about to
  code.isAuto = true;
  try {
    code.fieldCB = std::make_shared<std::jthread>(
        [&slot, &code, previous = std::move(previous)](std::stop_token stop) mutable {
          if (previous && previous->joinable()) previous->join();
          previous.reset();
          nameThread("auto");
          SlotBinding bind(slot);
          auto wake = std::make_shared<WorkerWake>();
          std::stop_callback onStop(stop, [wake] {
            std::lock_guard<std::mutex> g(wake->m);
            wake->cv.notify_all();
          });
          while (!stop.stop_requested()) {
            {
              SlotScope scope(slot);
              if (!code.isAuto) break;
              ++code.workerPasses;
            }
            // Real time, not the game clock: the empty passes have no game time of their own,
            // and a sleeper on a test's manual clock would be taken for a game thread.
            std::unique_lock<std::mutex> lk(wake->m);
            wake->cv.wait_for(lk, std::chrono::milliseconds(kWorkerPassMs),
                              [&] { return stop.stop_requested(); });
          }
        });
  } catch (const std::system_error& e) {
    code.isAuto = false;
    throw GameError(std::string("auto-play worker not started: ") + e.what());
  }
}

void Code::noteHook(std::string entry) {
  auto& log = st().hookLog;
  if (log.size() >= kHookLogSize) log.erase(log.begin());
  log.push_back(std::move(entry));
}

void Code::handlePrivateChat(const std::string& sender, const std::string& text) {
  noteHook("handlePrivateChat:" + sender + ":" + text);
}

void Code::handlePartyChat(const std::string& sender, const std::string& text) {
  noteHook("handlePartyChat:" + sender + ":" + text);
}

void Code::fieldAG(const std::string& name) {
  noteHook("fieldAG:" + name);
}

void Code::fieldAP() {
  noteHook("fieldAP");
}

bool Code::isLeader(const std::string& name) {
  return false;
}

bool Code::isMember(const std::string& name) {
  const auto& members = st().vMember;
  for (int i = 0; i < members.size(); ++i)
    if (members.elementAt(i) == name) return true;
  return false;
}

void Code::refreshTinhLuyenList() {
  noteHook("refreshTinhLuyenList");
}

void Code::muaCoLenh() {
  if (Char::gI().luong < 10) {
    GameCanvas::startOKDlg("Không đủ lượng");
    return;
  }
  GameScr::doMenuNpc(26, 0, 0);
  // The buy-answer gate arrives with the auto-play hub; its full wait stands in for it.
  slotSleep(2000);
  auto& store = GameScr::st().arrItemStore;
  for (size_t i = 0; i < store.size(); ++i) {
    const std::shared_ptr<Item>& item = store[i];
    if (!item || !item->template_ || item->template_->id != 490) continue;
    Service::gI().buyItem(item->typeUI, item->indexUI, 1);
    slotSleep(2000);
    break;
  }
}

namespace {

void addTo(std::vector<int16_t>& list, int16_t templateId) {
  auto free = std::find_if(list.begin(), list.end(), [](int16_t v) { return v < 0; });
  if (free == list.end()) {
    list.resize(list.size() + 10, -1);
    free = list.end() - 10;
  }
  *free = templateId;
}

}  // namespace

void Code::addPickItem(int16_t templateId) {
  addTo(st().arrItemPickUp, templateId);
}

void Code::addDelItem(int16_t templateId) {
  addTo(st().arrItemDel, templateId);
}

}  // namespace qel
