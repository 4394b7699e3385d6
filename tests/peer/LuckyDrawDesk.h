#pragma once
// The lucky-draw desk of the scripted server: it opens the lucky-draw window (53) on cue. An
// NPC menu pick (29: 0, 0, wheel, 0) chooses the wheel and the next pick opens its window; a
// refresh (92, id 102) opens the wheel it names. Each window has the seconds left of the last
// cue (none is sent before the first cue). Every pick, refresh, window and stake (92, id 100)
// lands in the transcript: "29 0 0 1 0", "92 102 0", "53 1 30", "92 100 4000 1".
//
//   LuckyDrawDesk desk(road);   // after the rooms whose requests it should follow
//   desk.cue(30);
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "peer/LoginRoad.h"

namespace qel::peer {

class LuckyDrawDesk {
 public:
  explicit LuckyDrawDesk(LoginRoad& road);
  LuckyDrawDesk(const LuckyDrawDesk&) = delete;
  LuckyDrawDesk& operator=(const LuckyDrawDesk&) = delete;

  // The seconds left of the windows opened from now on.
  void cue(int secondsLeft);
  std::vector<std::string> transcript() const;

 private:
  void handle(PeerConn& conn, const RoadRequest& r);
  void open(PeerConn& conn, int wheel);

  mutable std::mutex m_;
  std::optional<int> seconds_;
  std::optional<int> picked_;  // the wheel of a first pick, until the second
  std::vector<std::string> transcript_;
};

}  // namespace qel::peer
