#pragma once
// The scripted server's answers to a journey between maps, on a login road: each request of the
// client to change map (-17 through an exit, 29 a choice in a non-player character's menu, 11
// the use of an item) takes the next planned answer: the next map (-16, then its -18 entry), a
// refusal (a -26 alert) or nothing. The map files the entries lead the client to ask for are the
// road's (LoginRoad::mapFiles answers at once, any bytes; a file pushed later is a late answer;
// one never given is never answered).
//
//   LoginRoad road;
//   TravelRoad travel(road);            // before the peer starts the road's script
//   travel.enter(entryOfMap1);          // the first change request leads to map 1
//   travel.refuse("Bạn không thể đến đây");
//   Peer peer(road.script());
//   travel.changes()                    // "-17", "29: 00 00 02 01", "11: 03" with their times
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "peer/LoginRoad.h"
#include "peer/WorldKit.h"

namespace qel::peer {

// A change request as it arrived.
struct ChangeRequest {
  std::string text;     // the command, then the payload's bytes in hex ("29: 00 00 02 01")
  int64_t clockMs = 0;  // the game clock's time at its arrival
  bool operator==(const ChangeRequest&) const = default;
};

class TravelRoad {
 public:
  // Takes the road's onRequest; the road must outlive the peer running its script.
  explicit TravelRoad(LoginRoad& road);
  TravelRoad(const TravelRoad&) = delete;
  TravelRoad& operator=(const TravelRoad&) = delete;

  // The answer of the next change request that finds none planned before it.
  void enter(const kit::PeerMapEntry& entry);
  void refuse(const std::string& alert);
  void ignore();

  std::vector<ChangeRequest> changes() const;
  // Waits (real time) until n change requests have arrived.
  bool waitChanges(size_t n, int timeoutMs = 10'000) const;

  static bool isChange(int8_t command) { return command == -17 || command == 29 || command == 11; }

 private:
  struct Answer {
    int8_t command = 0;  // 0: nothing
    Buf payload;
  };
  void answer(PeerConn& conn, const RoadRequest& r);
  void plan(Answer a);

  mutable std::mutex m_;
  mutable std::condition_variable cv_;
  std::deque<Answer> planned_;
  std::vector<ChangeRequest> changes_;
};

}  // namespace qel::peer
