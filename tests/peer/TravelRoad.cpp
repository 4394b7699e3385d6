/*
 * Logs each map-change request and answers it from a queue of planned messages, first in, first
 * out. One mutex guards the queue and the log, and an arrival wakes those waiting on the log. With
 * nothing planned, the request is logged and gets no answer.
 */
#include "peer/TravelRoad.h"

#include <chrono>

#include "platform/Clock.h"

namespace qel::peer {

TravelRoad::TravelRoad(LoginRoad& road) {
  road.onRequest = [this](PeerConn& conn, const RoadRequest& r) { answer(conn, r); };
}

void TravelRoad::plan(Answer a) {
  std::lock_guard<std::mutex> g(m_);
  planned_.push_back(std::move(a));
}

void TravelRoad::enter(const kit::PeerMapEntry& entry) {
  plan({-18, kit::mapEntry(entry)});
}

void TravelRoad::refuse(const std::string& alert) {
  plan({-26, kit::text(alert)});
}

void TravelRoad::ignore() {
  plan({});
}

void TravelRoad::answer(PeerConn& conn, const RoadRequest& r) {
  if (!isChange(r.command)) return;
  // A default Answer has command 0, so an empty queue ends like a planned ignore.
  Answer a;
  {
    std::lock_guard<std::mutex> g(m_);
    std::string text = std::to_string(r.command);
    if (!r.payload.empty()) text += ": " + hex(r.payload);
    changes_.push_back({text, Clock::now()});
    if (!planned_.empty()) {
      a = std::move(planned_.front());
      planned_.pop_front();
    }
  }
  cv_.notify_all();
  // An entry is led by an empty -16; a refusal goes out alone.
  if (a.command == -18) conn.send(-16);
  if (a.command != 0) conn.send(a.command, a.payload);
}

std::vector<ChangeRequest> TravelRoad::changes() const {
  std::lock_guard<std::mutex> g(m_);
  return changes_;
}

bool TravelRoad::waitChanges(size_t n, int timeoutMs) const {
  std::unique_lock<std::mutex> lk(m_);
  return cv_.wait_for(lk, std::chrono::milliseconds(timeoutMs),
                      [&] { return changes_.size() >= n; });
}

}  // namespace qel::peer
