/*
 * Records the chat lines a client sends to the scripted server and pushes chat back to it. A hook
 * on the road's request callback decodes each chat request and appends it to a list guarded by a
 * mutex, where tests read it or wait for it to grow.
 */
#include "peer/ChatRoad.h"

#include <chrono>

#include "peer/WorldKit.h"
#include "platform/Clock.h"

namespace qel::peer {

ChatRoad::ChatRoad(LoginRoad& road) : road_(road) {
  // The earlier handler is kept and runs first. The new one captures this, so the object must stay
  // alive and in place while the handler is installed.
  auto before = std::move(road.onRequest);
  road.onRequest = [this, before](PeerConn& conn, const RoadRequest& r) {
    if (before) before(conn, r);
    keep(r);
  };
}

std::ostream& operator<<(std::ostream& os, const ChatLine& l) {
  // Without the cast an int8_t would print as a character.
  return os << static_cast<int>(l.command) << " " << l.to << ": " << l.text;
}

bool ChatRoad::isChat(int8_t command) {
  return command == -23 || command == -22 || command == -21 || command == -20 || command == -19;
}

std::optional<ChatLine> ChatRoad::decode(const ClientFrame& f) {
  if (!isChat(f.command)) return std::nullopt;
  PeerReader r(f.payload);
  ChatLine line;
  line.command = f.command;
  // Only -22 has a name before its text, and it must be read first.
  if (f.command == -22) line.to = r.utf();
  line.text = r.utf();
  return line;
}

void ChatRoad::keep(const RoadRequest& r) {
  if (!isChat(r.command)) return;
  ClientFrame f;
  f.command = r.command;
  f.payload = r.payload;
  std::optional<ChatLine> line = decode(f);
  if (!line) return;
  line->clockMs = Clock::now();
  {
    // The inner block frees the mutex before waiters are woken.
    std::lock_guard<std::mutex> g(m_);
    lines_.push_back(std::move(*line));
  }
  cv_.notify_all();
}

std::vector<ChatLine> ChatRoad::lines() const {
  std::lock_guard<std::mutex> g(m_);
  return lines_;
}

bool ChatRoad::waitLines(size_t n, int timeoutMs) const {
  std::unique_lock<std::mutex> lk(m_);
  // n counts lines since the start, so lines already there satisfy the wait at once; a timeout
  // returns false.
  return cv_.wait_for(lk, std::chrono::milliseconds(timeoutMs), [&] { return lines_.size() >= n; });
}

void ChatRoad::say(int charId, const std::string& text) {
  road_.push(-23, kit::publicChat(charId, text));
}

void ChatRoad::world(const std::string& sender, const std::string& text) {
  road_.push(-21, kit::namedLine(sender, text));
}

void ChatRoad::whisper(const std::string& sender, const std::string& text) {
  road_.push(-22, kit::namedLine(sender, text));
}

void ChatRoad::announce(const std::string& text) {
  road_.push(-25, kit::text(text));
}

}  // namespace qel::peer
