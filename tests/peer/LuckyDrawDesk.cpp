/*
 * Listens to the road's requests and turns menu picks and refreshes into lucky-draw windows,
 * logging both sides in one transcript. The cue, the pending pick and the transcript share a
 * mutex, as tests set and read them from outside the connection's script.
 */
#include "peer/LuckyDrawDesk.h"

#include "peer/PeerBytes.h"
#include "peer/WorldKit.h"

namespace qel::peer {

// Chains behind the hook already installed, which runs first. The new hook holds `this`, so the
// desk must outlive its use.
LuckyDrawDesk::LuckyDrawDesk(LoginRoad& road) {
  auto before = std::move(road.onRequest);
  road.onRequest = [this, before](PeerConn& conn, const RoadRequest& r) {
    if (before) before(conn, r);
    handle(conn, r);
  };
}

void LuckyDrawDesk::cue(int secondsLeft) {
  std::lock_guard<std::mutex> g(m_);
  seconds_ = secondsLeft;
}

std::vector<std::string> LuckyDrawDesk::transcript() const {
  std::lock_guard<std::mutex> g(m_);
  return transcript_;
}

// Call with m_ held, as handle() does; locking here again would deadlock.
void LuckyDrawDesk::open(PeerConn& conn, int wheel) {
  if (!seconds_) return;
  transcript_.push_back("53 " + std::to_string(wheel) + " " + std::to_string(*seconds_));
  conn.send(53, kit::luckyDraw("Vòng xoay", *seconds_, "10.000", 50, "", 2, "", wheel, ""));
}

void LuckyDrawDesk::handle(PeerConn& conn, const RoadRequest& r) {
  if (r.command != 29 && r.command != 92) return;
  PeerReader in(r.payload);
  std::lock_guard<std::mutex> g(m_);
  try {
    if (r.command == 29) {
      const int kind = in.i8(), npc = in.i8(), entry = in.i8(), sub = in.i8();
      // Leftover bytes mean another request, dropped before any state changes.
      if (!in.atEnd()) return;
      transcript_.push_back("29 " + std::to_string(kind) + " " + std::to_string(npc) + " " +
                            std::to_string(entry) + " " + std::to_string(sub));
      if (!picked_) {
        picked_ = entry;
        return;
      }
      const int wheel = *picked_;
      // Cleared even if no cue lets the window open, so the following pick starts a new pair.
      picked_.reset();
      open(conn, wheel);
      return;
    }
    const int id = in.i16();
    const std::string text = in.utf();
    const int wheel = in.i8();
    if (!in.atEnd() || (id != 100 && id != 102)) return;
    transcript_.push_back("92 " + std::to_string(id) + " " + (id == 100 ? text + " " : "") +
                          std::to_string(wheel));
    if (id == 102) open(conn, wheel);
  } catch (const PeerError&) {
    // Not a request of the desk.
  }
}

}  // namespace qel::peer
