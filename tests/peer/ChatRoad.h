#pragma once
// The scripted server's side of chat on a login road: it records the chat lines the client sends
// (-23 map, -20 party, -21 world, -19 clan, -22 private with its partner) with the game clock's
// time, and sends on cue the lines a server sends: a public line of a character in the map
// (-23), a world line (-21), a private line (-22) and an announcement (-25).
//
//   LoginRoad road;
//   ChatRoad chat(road);              // before the peer starts the road's script
//   Peer peer(road.script());
//   ... the client sends a line ...
//   chat.waitLines(1);
//   chat.lines()                      // {-23, "", "Xin chào"}
//   chat.whisper("An", "chào bạn");   // a private line from An, sent at once
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "peer/LoginRoad.h"

namespace qel::peer {

struct ChatLine {
  int8_t command = 0;
  std::string to;  // the partner of a private line; empty otherwise
  std::string text;
  int64_t clockMs = 0;
  bool operator==(const ChatLine& o) const {
    return command == o.command && to == o.to && text == o.text;
  }
};

// "-22 An: chào" (the command, the partner, the text), for test failures.
std::ostream& operator<<(std::ostream& os, const ChatLine& l);

class ChatRoad {
 public:
  // Chains onto the road's onRequest (the one set before keeps being called first); the road
  // must outlive the peer running its script.
  explicit ChatRoad(LoginRoad& road);
  ChatRoad(const ChatRoad&) = delete;
  ChatRoad& operator=(const ChatRoad&) = delete;

  static bool isChat(int8_t command);
  // The chat line of a client frame; none for another command. PeerError when it ends early.
  static std::optional<ChatLine> decode(const ClientFrame& f);

  std::vector<ChatLine> lines() const;
  // Waits (real time) until n lines have arrived.
  bool waitLines(size_t n, int timeoutMs = 10'000) const;

  // Cues, sent at once on the road's connection.
  void say(int charId, const std::string& text);
  void world(const std::string& sender, const std::string& text);
  void whisper(const std::string& sender, const std::string& text);
  void announce(const std::string& text);

 private:
  void keep(const RoadRequest& r);

  LoginRoad& road_;
  mutable std::mutex m_;
  mutable std::condition_variable cv_;
  std::vector<ChatLine> lines_;
};

}  // namespace qel::peer
