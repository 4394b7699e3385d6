#pragma once
// Fixtures of the tile map's tests: map files, a bound slot with a temporary home, and a thread
// standing in for the window thread that runs the slot's posted tasks.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <initializer_list>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "net/service_golden.h"
#include "platform/ByteStream.h"
#include "platform/Clock.h"
#include "platform/Slot.h"
#include "support/TestSupport.h"
#include "world/TileMap.h"

namespace qel::test {

// A map file: width, height, then the tiles (cells past the list stay 0).
inline Bytes mapFileOf(int w, int h, const std::vector<int>& tiles = {}) {
  Bytes out{static_cast<int8_t>(w), static_cast<int8_t>(h)};
  for (int i = 0; i < w * h; ++i)
    out.push_back(static_cast<int8_t>(i < static_cast<int>(tiles.size()) ? tiles[i] : 0));
  return out;
}

// Makes `file` the map file of map id m, enters it with tile set T (standable cells given as
// indices) and builds its flags without the picture hand-over.
inline void loadMap(int m, int T, const Bytes& file, std::initializer_list<int> stand = {}) {
  auto& s = TileMap::st();
  ByteReader in(file);
  TileMap::storeMapFile(m, in);
  s.mapID = m;
  s.tileID = T;
  TileMap::loadMapGrid();
  s.locationStand.clear();
  for (int i : stand) s.locationStand.put((std::to_string(i)), "location");
  TileMap::buildFlags(T);
}

inline int32_t cellFlags(int i) {
  return TileMap::st().types->at(static_cast<size_t>(i));
}

// A slot of its own with a temporary home, bound to the test thread (not locked).
struct WorldSlot {
  TempHome home;
  Slot slot{0};
  SlotBinding bind{slot};
};

// Runs the slot's posted tasks every millisecond (real time) as the window thread would.
class WindowPump {
 public:
  explicit WindowPump(Slot& slot)
      : slot_(slot), previous_(Slot::windowThread()), thread_([this] { loop(); }) {}
  // The window thread is given back: a later thread may get the pump's id.
  ~WindowPump() {
    stop_ = true;
    thread_.join();
    Slot::setWindowThread(previous_);
  }
  std::thread::id id() const { return thread_.get_id(); }

 private:
  void loop() {
    Slot::setWindowThread();
    nameThread("window pump");
    while (!stop_) {
      {
        SlotLock scope(slot_);
        slot_.runPosted();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  Slot& slot_;
  std::thread::id previous_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// A route travel on a thread of the test, on the manual clock: the test learns when the journey
// begins its next sleep or timed wait and moves the clock on. Waits are bounded (real time).
class ClockedTravel {
 public:
  ClockedTravel(Slot& slot, ManualClock& clock) : slot_(slot), clock_(clock) {}
  ~ClockedTravel() {
    if (!thread_.joinable()) return;
    if (!done_) clock_.advance(60'000);  // a journey a failed test left waiting
    thread_.join();
  }
  // Runs TileMap::travelTo(target) on the travel's thread.
  void start(int target) {
    done_ = false;
    markNow();
    thread_ = std::thread([this, target] {
      SlotLock scope(slot_);
      result_ = TileMap::travelTo(target);
      done_ = true;
    });
  }
  // The waits begun so far count as passed (for a journey started by other means).
  void markNow() { mark_ = clock_.waitsStarted(); }
  // Waits until the journey begins its next sleep or timed wait.
  void nextWait(int timeoutMs = 5000) {
    ASSERT_TRUE(clock_.awaitWaitsStarted(mark_, timeoutMs)) << "the journey did not wait";
    markNow();
  }
  // The next wait, then the clock moved on by ms.
  void pass(int ms, int timeoutMs = 5000) {
    nextWait(timeoutMs);
    clock_.advance(ms);
  }
  // travelTo's result, once the journey has ended.
  bool finish(int timeoutMs = 5000) {
    EXPECT_TRUE(eventually([&] { return done_.load(); }, timeoutMs));
    thread_.join();
    return result_;
  }

 private:
  Slot& slot_;
  ManualClock& clock_;
  std::thread thread_;
  std::atomic<bool> done_{false}, result_{false};
  uint64_t mark_ = 0;
};

}  // namespace qel::test
