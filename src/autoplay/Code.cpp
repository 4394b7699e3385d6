// The hub's state and its first set-up stage, the slot's worker thread with its run and pass,
// the pass-end and hook notes, the member test and the purchase of the order tokens.
#include "autoplay/Code.h"

#include <atomic>
#include <deque>
#include <system_error>
#include <typeinfo>

#include "autoplay/AutoDapDo.h"
#include "autoplay/AutoThread.h"
#include "autoplay/Auto_Buy.h"
#include "autoplay/Auto_GiaoDo.h"
#include "autoplay/Auto_HD.h"
#include "autoplay/Auto_HD_9x.h"
#include "autoplay/Auto_NVHN.h"
#include "autoplay/Auto_SellPro.h"
#include "autoplay/LockGame.h"
#include "autoplay/bots/Auto_Cho_LenhVXMM.h"
#include "autoplay/bots/Auto_ThueBot_VXMM.h"
#include "autoplay/tasks/AutoDanhVong.h"
#include "autoplay/tasks/AutoLatHinh.h"
#include "autoplay/tasks/AutoLuyenNgoc.h"
#include "autoplay/tasks/Auto_Buff.h"
#include "autoplay/tasks/Auto_PK_Nguoi.h"
#include "autoplay/tasks/Auto_PK_Player.h"
#include "autoplay/tasks/Auto_TaThu.h"
#include "autoplay/tasks/Auto_TanSat.h"
#include "autoplay/tasks/Auto_TuDanh.h"
#include "autoplay/tasks/Auto_VPSK.h"
#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "platform/GameError.h"
#include "platform/Log.h"
#include "platform/RMS.h"
#include "platform/Slot.h"
#include "platform/SlotEnd.h"
#include "platform/UncountedWaits.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/Places.h"

namespace qel {

namespace {

thread_local bool tl_worker = false;  // the running thread is a slot's worker

// A one-byte switch record: on exactly when its first byte is 1.
bool recordSwitch(const char* key) {
  return RMS::loadRMSByte(key) == 1;
}

}  // namespace

CodeState::CodeState() {
  // The first stage.
  nameControl.clear();
  isABangSkill = isABangBoss = isAPK = false;
  isACuuSat = recordSwitch("isCuuSat");
  isAapk = recordSwitch("isApk");
  isALocNhom = recordSwitch("loc_nhom");
  isAShowTL = recordSwitch("isShowTL");
  vBotVXMMs.removeAllElements();
  vGiayDatVX.removeAllElements();
  nvhn = std::make_shared<Auto_NVHN>();
  taThu = std::make_shared<Auto_TaThu>();
  pk_player = std::make_shared<Auto_PK_Nguoi>();
  auto_hd = std::make_shared<Auto_HD>();
  auto_hd_9x = std::make_shared<Auto_HD_9x>();
  {
    auto& buyer = Auto_Buy::st();
    if (!buyer.instance) buyer.instance = std::make_shared<Auto_Buy>();
    autobuy = buyer.instance;
  }
  pk_player_havan = std::make_shared<Auto_PK_Player>();
  tanSat = std::make_shared<Auto_TanSat>();
  tuDanh = std::make_shared<Auto_TuDanh>();
  buff = std::make_shared<Auto_Buff>();
  thueBotVxmm = std::make_shared<Auto_ThueBot_VXMM>();
  choLenhVXMM = std::make_shared<Auto_Cho_LenhVXMM>();
  lastItemCheckTime = 0;
  vItemUse.removeAllElements();
  currentZoneIndex = 0;
  lastPublicChatTime = 0;
  // slotRandom: seeded by its own construction, here in the order.
  lastAutoSkillTime = 0;
  isAUseDan = recordSwitch("autoDan");
  auto_vpsk = std::make_shared<Auto_VPSK>();
  isAFakeSpeed = false;
  aSpeedValue = 5;
  isAFakeWidth = false;
  aWidthValue = 100;
  isAFakeHeight = false;
  aHeightValue = 100;
  isAFakeWave = false;
  aWaveValue = 100;
  arrItemThrow.assign(kThrowSlots, 0);
  isALuyenNgoc = false;
  vItemTinhLuyen.removeAllElements();
  lastPartyCheckTime = 0;
  cPK = 0;
  lastMpPotionTime = 0;
  Code::setUpSecondStage(*this);
  // The slot's end stops the worker and joins it before the states it uses go.
  Slot& slot = Slot::current();
  atSlotEnd(slot, [&slot] {
    {
      SlotScope scope(slot);
      CodeState* code = slot.stateIfMade<CodeState>();
      if (!code || !code->workerThread) return;
      code->isAuto = false;
      Code::stopWorker();
    }
    if (!slot.heldByMe()) Code::joinWorker(slot);
  });
}

CodeState::~CodeState() = default;

CodeState& Code::st() {
  Slot& slot = Slot::current();
  if (CodeState* made = slot.stateIfMade<CodeState>()) return *made;
  // The set-up reads records and makes the tasks: under the slot lock, as every use.
  SlotScope scope(slot);
  return slot.state<CodeState>();
}

// ------------------------------------------------------------------ worker

void AutoWorker::join() {
  std::call_once(joined_, [this] {
    if (thread_.joinable()) thread_.join();
  });
}

namespace {

// The platform's thread names "Thread-<n>", numbered for the process; the texts live as long
// as the program, as thread names must.
const char* nextThreadName() {
  static std::atomic<int> next{0};
  static std::mutex m;
  static std::deque<std::string> names;
  std::string name = "Thread-" + std::to_string(next.fetch_add(1));
  std::lock_guard<std::mutex> g(m);
  names.push_back(std::move(name));
  return names.back().c_str();
}

}  // namespace

void Code::startWorker() {
  SlotScope scope;
  CodeState& code = st();
  if (code.isAuto) return;
  if (code.auto_) code.auto_->resetCheckMP();
  Slot& slot = Slot::current();
  std::shared_ptr<AutoWorker> previous = std::move(code.workerThread);
  // It saw isAuto clear or is about to; asked again so that a restart never keeps it going.
  if (previous) previous->request_stop();
  const char* name = nextThreadName();
  code.isAuto = true;
  try {
    code.workerThread = std::make_shared<AutoWorker>(
        [&slot, self = this, name, previous](std::stop_token stop) mutable {
          nameThread(name);
          // The previous worker's last pass ends before this one's first.
          if (previous) previous->join();
          previous.reset();
          SlotBinding bind(slot);
          AutoStopScope stopScope(stop);
          self->run();
        });
    code.workerName = name;
  } catch (const std::system_error& e) {
    code.isAuto = false;
    code.workerThread = std::move(previous);
    throw GameError(std::string("auto-play worker not started: ") + e.what());
  }
}

void Code::stopWorker() {
  SlotScope scope;
  CodeState& code = st();
  if (!code.workerThread) return;
  code.workerThread->request_stop();
  wakeAutoThreads();
}

void Code::joinWorker(Slot& slot) {
  if (slot.heldByMe()) throw GameError("auto-play worker joined under the slot lock");
  std::shared_ptr<AutoWorker> worker;
  {
    SlotScope scope(slot);
    CodeState* code = slot.stateIfMade<CodeState>();
    if (!code || !code->workerThread || !code->workerThread->get_stop_token().stop_requested())
      return;
    worker = code->workerThread;
  }
  worker->join();
}

bool Code::onWorkerThread() {
  return tl_worker;
}

void Code::run() {
  CodeState& code = st();
  struct Running {
    CodeState& code;
    explicit Running(CodeState& c) : code(c) {
      SlotScope scope;
      code.workerRunning = true;
      tl_worker = true;
    }
    ~Running() {
      SlotScope scope;
      code.workerRunning = false;
      tl_worker = false;
    }
  } running(code);
  for (;;) {
    SlotScope scope;
    // 1. The flag test.
    if (!code.isAuto || autoStopRequested()) return;
    ++code.workerPasses;
    const int64_t start = Clock::now();
    if (!pass()) return;
    // 6. The rest of a 10 ms pass, at least 1 ms; a stop ends it and goes to step 1.
    const int64_t elapsed = Clock::now() - start;
    const int64_t rest = std::max<int64_t>(1, 10 - elapsed);
    code.lastSleepMs = rest;
    code.workerWakeAt = Clock::now() + rest;
    ++code.workerSleeps;
    code.workerAsleep = true;
    {
      UncountedWaits idle;  // tests step it through the probes above
      autoSleep(rest);
    }
    code.workerAsleep = false;
  }
}

bool Code::pass() {
  // Steps 2 to 4; a failure of the ordinary kind ends them and the pass goes on with the queued
  // private line and step 5.
  try {
    Char::gI();
    CodeState& code = st();
    code.freeBagSlots = Char::countEmptyBagSlots();
    if (code.auto_) {
      ++code.taskBlocks;
      partyUpkeep();
      bellicosityItem();
      taskUpdate();
      skillRestore();
      outOfMana();
      gemRefining();
      potions();
      points();
      bagCleanUp();
      refining();
      marketSale();
      suppliesAndStorage();
      sellerCall();
    }
    ++code.commonBlocks;
    itemDetails();
    pickUp();
    itemUse();
    notePassEnd(nullptr);
  } catch (const std::bad_alloc& e) {
    // Out of memory: the worker ends with isAuto still set.
    printBoundary("Code.run", e);
    return false;
  } catch (const std::exception& e) {
    const std::string what = std::string(typeid(e).name()) + ": " + e.what();
    if (!st().failureRepeating || st().lastFailure != what) printBoundary("Code.run", e);
    notePassEnd(&what);
  }
  // The queued private lines leave whatever the steps before did.
  try {
    privateChat();
  } catch (const std::exception& e) {
    printBoundary("Code.run", e);
  }
  // 5. The captcha wait.
  if (Char::gI().isCaptcha) LockGame::waitCaptcha();
  return true;
}

bool Code::pause(int64_t ms) {
  CodeState& code = st();
  ++code.workerPauses;
  code.workerPauseUntil = Clock::now() + ms;
  const bool ended = autoSleep(ms);
  code.workerPauseUntil = 0;
  return ended;
}

// A failure is printed once; it is printed again only after a pass that ended otherwise,
// with the count of the repeats not printed.
void Code::notePassEnd(const std::string* failure) {
  CodeState& code = st();
  if (failure && code.failureRepeating && *failure == code.lastFailure) {
    ++code.failureRepeats;
    return;
  }
  if (failure) {
    if (code.failureRepeats > 0)
      printErrLine("Code.run: the failure before repeated " + std::to_string(code.failureRepeats) +
                   " times more");
    code.failureRepeats = 0;
    code.lastFailure = *failure;
  }
  code.failureRepeating = failure != nullptr;
}

// ------------------------------------------------------------------ hooks

void Code::noteHook(std::string entry) {
  auto& log = st().hookLog;
  if (log.size() >= kHookLogSize) log.erase(log.begin());
  log.push_back(std::move(entry));
}

bool Code::isMember(const std::string& name) {
  const auto& members = st().vMember;
  for (int i = 0; i < members.size(); ++i)
    if (members.elementAt(i) == name) return true;
  return false;
}

void Code::muaCoLenh() {
  if (Char::gI().luong < 10) {
    GameCanvas::startOKDlg("Không đủ lượng");
    return;
  }
  // Without the store keeper the list held is another store's: nothing is bought.
  if (!GameScr::npcNear(kTokenKeeper)) return;
  const uint64_t seen = LockGame::st().storeLists;
  GameScr::doMenuNpc(kTokenKeeper, 0, 0);
  if (LockGame::waitStoreList(seen, kTokenWaitMs) != GateOutcome::replied) return;
  // Read anew at each index: a list the reader replaced during a wait is scanned on from there.
  for (size_t i = 0; i < GameScr::st().arrItemStore.size(); ++i) {
    const std::shared_ptr<Item> item = GameScr::st().arrItemStore[i];
    if (!item || !item->template_ || item->template_->id != kTokenItem) continue;
    const int typeUI = item->typeUI, indexUI = item->indexUI;
    const GateOutcome o =
        LockGame::ask(Gate::buy, kTokenWaitMs, [&] { Service::gI().buyItem(typeUI, indexUI, 1); });
    GameScr::gI().resetButton();
    if (o == GateOutcome::cancelled) return;
  }
}

}  // namespace qel
