// The six client slots, the shown one, slot switching, process end and the per-frame slot update.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <vector>

#include "host/ClosingSignals.h"
#include "host/GameCanvas.h"
#include "host/GameMidlet.h"
#include "host/MotherCanvas.h"
#include "host/QEL.h"
#include "host/mScreen.h"
#include "net/Session_ME.h"
#include "platform/GameError.h"
#include "platform/Log.h"
#include "platform/RMS.h"
#include "platform/Slot.h"
#include "render/Display.h"
#include "ui/AccountRecords.h"
#include "ui/PassRecord.h"

namespace qel {

std::atomic<bool> QEL::showKeyBoard{false};
std::atomic<int> QEL::framesPerSecond{0};
std::atomic<bool> QEL::isZoom{false};
std::atomic<int> QEL::pxImgDoiTab{0};
std::atomic<int> QEL::pyImgDoiTab{0};
std::atomic<bool> QEL::isDragDoiTab{false};

namespace {

std::mutex g_slotsMutex;
std::array<std::unique_ptr<Slot>, QEL::kSlots> g_slots;
std::atomic<int> g_shown{0};

std::mutex g_requestsMutex;
std::vector<std::function<void()>> g_requests;

std::mutex g_exitMutex;
std::function<void(int)> g_exitForTests;

// A slot lock is held by the running thread: what it asks of the process waits for the frame
// loop.
bool insideSlot() {
  Slot* s = Slot::currentOrNull();
  return s && s->heldByMe();
}

void request(std::function<void()> fn) {
  std::lock_guard<std::mutex> g(g_requestsMutex);
  g_requests.push_back(std::move(fn));
}

// A slot that stops being shown keeps no key or pointer state: the release of a key held
// across the switch goes to the slot shown next, so the hold would stay in the one left behind.
void leaveShownSlot(int next) {
  const int old = g_shown.load();
  if (old < 1 || old > QEL::kSlots || old == next) return;
  SlotScope scope(QEL::slot(old));
  auto& c = GameCanvas::st();
  c.keyPressedz.fill(false);
  c.keyHold.fill(false);
  c.keyAsciiPress = 0;
  c.keyAsciiUnseen = c.keyAsciiReleased = false;
  c.isPointerDown = c.isPointerClick = c.isPointerJustRelease = c.pointerHeld = false;
  mScreen::st().keyTouch = -1;
}

void doitabNow(int k) {
  leaveShownSlot(k);
  Slot& s = QEL::slot(k);
  SlotScope scope(s);
  MotherCanvas::gI().zoomLevel = QEL::zoomLevel();
  GameMidlet::create(k - 1);
}

// How long the end waits for a slot lock that another thread holds.
constexpr std::chrono::milliseconds kEndLockWait{2000};

// What each slot keeps to write (the account and its password, the device id, an account
// waiting with its password for the key) is tried once more, one slot lock at a time, the key of
// the passwords is made sure to be at its place (a key file removed while the process ran is
// written back), and the records handed to the writers reach the disk before the process ends. A
// thread that holds a slot lock tries that slot's alone. The end's start is noted first: a
// closing signal soon after is the request that began it, a later one ends the process at once
// (ClosingSignals).
void flushForEnd() {
  noteEndStarted();
  Slot* held = Slot::held();
  for (int k = 1; k <= QEL::kSlots; ++k) {
    Slot* s = QEL::slotIfMade(k);
    if (!s || (held && s != held)) continue;
    guard("QEL.end", [&] {
      SlotScope scope(*s, kEndLockWait);
      RMS::retryKeptWrites(true);
      AccountRecords::sealWaitingPasswordNow();
    });
  }
  PassRecord::putKeyInPlace();
  RMS::flush();
  flushFailureLines(true);
}

void exitNow(int status) {
  std::function<void(int)> fn;
  {
    std::lock_guard<std::mutex> g(g_exitMutex);
    fn = g_exitForTests;
  }
  if (!fn) QEL::endProcess(status);
  flushForEnd();
  fn(status);
}

}  // namespace

void QEL::windowSizeFor(int levelScreen, int& width, int& height) {
  width = levelScreen == 1 ? 600 : 1024;
  height = levelScreen == 1 ? 700 : 600;
}

int QEL::zoomFromArea(int64_t area) {
  if (area >= 2'073'601) return 4;
  if (area >= 691'201) return 3;
  if (area >= 135'601) return 2;
  return 1;
}

DisplayMode QEL::displayFor(int clientType, int w, int h) {
  if (clientType < 1) clientType = 0;
  DisplayMode m;
  m.zoomLevel = clientType == 0 ? zoomFromArea(int64_t{w} * h) : 1;
  m.width = w;
  m.height = h;
  if (clientType == 2) {
    m.resize = true;
    m.windowW = m.width = 700;
    m.windowH = m.height = 900;
    m.showKeyBoard = true;
  }
  if (m.zoomLevel == 1) {
    if (clientType == 0) {
      m.width = static_cast<int>(static_cast<float>(m.width) / 1.6f);
      m.height = static_cast<int>(static_cast<float>(m.height) / 1.6f);
      m.isZoom = true;
    } else {
      // Client type 3 and above, which the client-type screen can store, take type 1's size.
      m.width = static_cast<int>(static_cast<float>(m.width) / 2.0f);
      m.height = static_cast<int>(static_cast<float>(m.height) / 2.0f);
    }
  }
  return m;
}

int QEL::readClientType() {
  SlotBinding bind(slot(1));
  int t = RMS::loadRMSByte("typeClient");
  return t < 1 ? 0 : t;
}

int QEL::WIDTH() {
  return Display::WIDTH();
}
int QEL::HEIGHT() {
  return Display::HEIGHT();
}
int QEL::zoomLevel() {
  return Display::zoomLevel();
}

void QEL::setDisplay(const DisplayMode& mode) {
  Display::setZoomLevel(mode.zoomLevel);
  Display::setSize(mode.width, mode.height);
  isZoom = mode.isZoom;
}

Slot& QEL::slot(int k) {
  if (k < 1 || k > kSlots) throw GameError("no client slot " + std::to_string(k));
  std::lock_guard<std::mutex> g(g_slotsMutex);
  auto& s = g_slots[static_cast<size_t>(k - 1)];
  if (!s) s = std::make_unique<Slot>(k - 1);
  return *s;
}

Slot* QEL::slotIfMade(int k) {
  if (k < 1 || k > kSlots) return nullptr;
  std::lock_guard<std::mutex> g(g_slotsMutex);
  return g_slots[static_cast<size_t>(k - 1)].get();
}

int QEL::shownSlot() {
  return g_shown.load();
}
void QEL::setShownSlot(int k) {
  g_shown = k;
}

void QEL::doitab(int k) {
  if (k < 1 || k > kSlots) return;
  if (insideSlot())
    request([k] { doitabNow(k); });
  else
    doitabNow(k);
}

void QEL::exit(int status) {
  if (insideSlot())
    request([status] { exitNow(status); });
  else
    exitNow(status);
}

void QEL::endProcess(int status) {
  flushForEnd();
  std::cout.flush();
  std::fflush(stdout);
  std::fflush(stderr);
  _exit(status);
}

void QEL::runRequests() {
  for (;;) {
    std::vector<std::function<void()>> batch;
    {
      std::lock_guard<std::mutex> g(g_requestsMutex);
      batch.swap(g_requests);
    }
    if (batch.empty()) return;
    for (auto& fn : batch) guard("QEL.request", fn);
  }
}

void QEL::updateSlots() {
  for (int k = 1; k <= kSlots; ++k) {
    Slot* s = slotIfMade(k);
    if (!s) continue;
    guard("QEL.render", [&] {
      SlotScope scope(*s);
      s->runPosted();
      GameCanvasState* c = s->stateIfMade<GameCanvasState>();
      if (!c || !c->bRun) return;
      MotherCanvas::gI().update();
    });
    runRequests();
  }
}

int64_t QEL::pacingSleepMs(int64_t frameTimeMs, int64_t elapsedMs) {
  // A frame takes no less than no time, whatever the reading: the sleep stays within the frame
  // time.
  const int64_t elapsed = std::max<int64_t>(elapsedMs, 0);
  return frameTimeMs > elapsed ? frameTimeMs - elapsed : 1;
}

void QEL::resetForTests() {
  runRequests();
  for (int k = 1; k <= kSlots; ++k) {
    Slot* s = slotIfMade(k);
    if (!s || !s->stateIfMade<Session_ME>()) continue;
    SlotBinding bind(*s);
    Session_ME::gI().shutdown();
  }
  std::array<std::unique_ptr<Slot>, kSlots> old;
  {
    std::lock_guard<std::mutex> g(g_slotsMutex);
    old.swap(g_slots);
  }
  g_shown = 0;
  showKeyBoard = false;
  isDragDoiTab = false;
  pxImgDoiTab = 0;
  pyImgDoiTab = 0;
}

void QEL::setExitForTests(std::function<void(int)> fn) {
  std::lock_guard<std::mutex> g(g_exitMutex);
  g_exitForTests = std::move(fn);
}

}  // namespace qel
