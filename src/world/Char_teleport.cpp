// Teleports of the own character by chains of position reports, and the slot's teleport
// runner that sends a long chain's paced steps for the window thread.
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "net/SendQueue.h"
#include "net/service/Service.h"
#include "platform/Clock.h"
#include "platform/GameError.h"
#include "platform/Slot.h"
#include "world/Char.h"
#include "world/Char_motion.h"
#include "world/TileMap.h"

namespace qel {

namespace {

constexpr int kStep = 50;          // pixels between two reports
constexpr int64_t kUnpaced = 50;   // steps sent without a pause
constexpr int64_t kPauseMs = 200;  // after each further step

// The slot's teleport runner. Every field is read and written under the slot lock; the
// threads are joined once finished (never waiting for a live one under the lock) and at the
// slot's end.
struct TeleportState {
  TeleportState() : slot(Slot::current()), monitor(slot) {
    // What a runner uses is made first, so that it outlives this state.
    Char::st();
    TileMap::st();
    Service::gI();
    SendQueue::gI();
  }
  // The slot ends (no slot lock is held): the runners stop at once and are joined.
  ~TeleportState() {
    if (runners.empty()) return;
    {
      SlotScope scope(slot);
      closing = true;
      monitor.notifyAll();
    }
    for (auto& r : runners) r.thread.join();
  }

  // Joins the runners that ended.
  void reap() {
    for (auto it = runners.begin(); it != runners.end();) {
      if (it->done->load(std::memory_order_acquire)) {
        it->thread.join();
        it = runners.erase(it);
      } else {
        ++it;
      }
    }
  }

  Slot& slot;
  SlotMonitor monitor;
  uint64_t generation = 0;  // advanced by every teleport that moves; an older runner stops
  bool running = false;     // a runner has reports left to send
  bool closing = false;
  int lastX = 0, lastY = 0;  // the last report of the running teleport
  struct Runner {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  std::vector<Runner> runners;
};

TeleportState& teleports() {
  return Slot::current().state<TeleportState>();
}

// The last position reported to the server becomes the character's.
void place(Char& c, int x, int y) {
  c.timeSendmove = Clock::now();
  c.cxSend = c.cx = x;
  c.cySend = c.cy = y;
}

// Ends a running teleport where its last report put the own character, and makes every older
// runner stop.
void stopRunning(TeleportState& t, Char& c) {
  if (t.running) place(c, t.lastX, t.lastY);
  t.running = false;
  ++t.generation;
  t.monitor.notifyAll();
}

// The reports of a teleport: step k (1 to n) at x0 + k * dir * 50 on the stand point of row ny,
// then the target.
struct Chain {
  int x0 = 0, dir = 1, ny = 0, x = 0, y = 0;
  int64_t n = 0;
  std::pair<int, int> step(int64_t k) const {
    const int sx = static_cast<int>(x0 + dir * kStep * k);
    return {sx, TileMap::clearStandY(sx, ny)};
  }
};

// The runner's thread: steps 51 to n, each followed by the pause (slot lock released), the
// target, then the placing. The state outlives it: its end joins the runners.
void runPaced(TeleportState* state, std::shared_ptr<Char> c, Chain chain, uint64_t generation,
              std::shared_ptr<std::atomic<bool>> done) {
  nameThread("teleport");
  {
    TeleportState& t = *state;
    SlotBinding bind(t.slot);
    guard("Char.teleportTo", [&] {
      SlotScope scope(t.slot);
      std::function<bool()> stopped = [&] { return t.closing || t.generation != generation; };
      // However the runner ends, the own reports go on unless a newer teleport runs.
      struct Ended {
        TeleportState& t;
        uint64_t generation;
        ~Ended() {
          if (t.generation == generation) t.running = false;
        }
      } ended{t, generation};
      for (int64_t k = kUnpaced + 1; k <= chain.n; ++k) {
        if (stopped()) return;
        const auto [sx, sy] = chain.step(k);
        Service::gI().charMove(sx, sy);
        t.lastX = sx;
        t.lastY = sy;
        t.monitor.waitFor(stopped, kPauseMs);
      }
      if (stopped()) return;
      Service::gI().charMove(chain.x, chain.y);
      place(*c, chain.x, chain.y);
    });
  }
  done->store(true, std::memory_order_release);
}

}  // namespace

bool motion::teleportInFlight() {
  const auto* t = Slot::current().stateIfMade<TeleportState>();
  return t && t->running;
}

bool Char::teleportTo(int x, int y) {
  SlotScope scope;
  const auto self = gIPtr();
  Char& c = *self;
  const bool keepX = x == -1, keepY = y == -1;
  if (keepX) x = c.cx;
  if (keepY) y = c.cy;
  if (c.cx == x && c.cy == y) return false;
  const auto& map = TileMap::st();
  if ((!keepX && (x < 0 || x >= map.pxw)) || (!keepY && (y < 0 || y >= map.pxh))) return false;

  TeleportState& t = teleports();
  stopRunning(t, c);
  Chain chain;
  chain.x = x;
  chain.y = y;
  chain.ny = y;
  // Under water the steps go 24 pixels above the target's cell.
  if (TileMap::cellHasFlags(x, y - 12, tileset::kWater)) chain.ny = (y / map.size) * map.size - 24;
  chain.x0 = c.cx;
  chain.dir = x > c.cx ? 1 : -1;
  const int64_t span = chain.dir * (static_cast<int64_t>(x) - c.cx);
  chain.n = span > 0 ? (span - 1) / kStep : 0;

  Service& service = Service::gI();
  if (Slot::onWindowThread() && chain.n > kUnpaced) {
    // The window thread never sleeps: the paced rest goes to the slot's runner.
    for (int64_t k = 1; k <= kUnpaced; ++k) {
      const auto [sx, sy] = chain.step(k);
      service.charMove(sx, sy);
      t.lastX = sx;
      t.lastY = sy;
    }
    t.reap();
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread runner(runPaced, &t, self, chain, t.generation, done);
    t.runners.push_back(TeleportState::Runner{std::move(runner), std::move(done)});
    t.running = true;
    return true;
  }
  for (int64_t k = 1; k <= chain.n; ++k) {
    const auto [sx, sy] = chain.step(k);
    service.charMove(sx, sy);
    if (k > kUnpaced) slotSleep(kPauseMs);
  }
  service.charMove(x, y);
  place(c, x, y);
  return true;
}

bool Char::teleportToGround(int x, int y) {
  SlotScope scope;
  const Char& c = gI();
  if (x == -1) x = c.cx;
  if (y == -1) y = c.cy;
  const auto& map = TileMap::st();
  const int ty = (y / map.size) * map.size;
  if (TileMap::cellHasFlags(x, ty, tileset::kGround)) return teleportTo(x, ty);
  for (int row = 0; row < 5; ++row) {
    const int64_t yy = ty + static_cast<int64_t>(row) * 24;
    if (yy >= map.pxh) break;
    for (int dx = -48; dx <= 48; dx += 24) {
      const int64_t cand = static_cast<int64_t>(x) + dx;
      if (cand < 25 || cand >= map.pxw - 24) continue;
      if (TileMap::cellHasFlags(static_cast<int>(cand), static_cast<int>(yy), tileset::kGround))
        return teleportTo(static_cast<int>(cand), static_cast<int>(yy));
    }
  }
  return false;
}

void Char::teleportByStaircase(int x, int y) {
  SlotScope scope;
  Char& c = gI();
  stopRunning(teleports(), c);
  Service& service = Service::gI();
  const int64_t nx =
      (x > c.cx ? static_cast<int64_t>(x) - c.cx : static_cast<int64_t>(c.cx) - x) / kStep;
  int64_t ny = (y > c.cy ? static_cast<int64_t>(y) - c.cy : static_cast<int64_t>(c.cy) - y) / 10;
  int curX = c.cx, curY = c.cy;
  if (ny < 3) {
    curY = y - 60;
    service.charMove(c.cx, curY);
    ny = 3;
  }
  for (int64_t i = 0; i < nx; ++i) {
    curX += x > c.cx ? kStep : -kStep;
    service.charMove(curX, curY);
  }
  service.charMove(x, curY);
  // The vertical reports step from where the staircase stands toward the target.
  const int dy = y > curY ? 10 : -10;
  for (int64_t i = 0; i < ny; ++i) {
    curY += dy;
    service.charMove(x, curY);
  }
  service.charMove(x, y);
  place(c, x, y);
}

}  // namespace qel
