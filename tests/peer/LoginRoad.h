#pragma once
// The scripted server's side of the login road: its own reading of the client's requests
// (client type, login, password reset, character selection and creation), its own writing of
// the answers the pre-game screens rely on (the character list -28 / -126, the account message
// 118, the verification flags 123), and a script that plays the road.
//
//   LoginRoad road;
//   road.characters = {{0, "Kiếm", "Ninja", 12, 27, 15, 10, 9}};
//   Peer peer(road.script());
//   ... the client logs in ...
//   road.waitFor("select", 1);         // a character was chosen
//   road.requests()                    // what the client sent, decoded
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "peer/Peer.h"
#include "peer/PeerBytes.h"

namespace qel::peer {

// One request of the login road, decoded.
struct RoadRequest {
  std::string kind;  // "clientType", "login", "forgetPass", "select", "create", "other"
  int8_t command = 0;
  int sub = 0;
  // login: user, password, version, two empty texts, device id; others: their texts.
  std::vector<std::string> texts;
  int loginByte = 0;  // login
  bool loginFlag = false;
  int gender = 0, hair = 0;  // create
};

// Decodes a client frame as a request of the road; kind "other" for anything else.
RoadRequest decodeRequest(const ClientFrame& f);

// A character of the list the server sends.
struct PeerChar {
  int gender = 0;
  std::string name, phai;
  int level = 0;
  int head = -1, weapon = -1, body = -1, leg = -1;
};

// Payloads of the answers (the sub-command byte included for -28).
Buf charListPayload(const std::vector<PeerChar>& chars, std::optional<int> count = std::nullopt);
Buf accountPayload(const std::string& user, const std::string& password);
Buf verificationPayload(int kind);

// A scripted server on a port that a server list can name (its port field is a signed 16-bit
// number, so 1024 to 32767).
std::unique_ptr<Peer> listPeer(Script script);

class LoginRoad {
 public:
  Buf rawKey{0x11, 0x22, 0x33};
  // The list sent after the login (when answerLogin is set); an empty list leads the client to
  // creation.
  std::vector<PeerChar> characters;
  bool answerLogin = true;
  // Sent before the list when set (the account of a quick play).
  std::optional<std::pair<std::string, std::string>> account;
  // A creation is answered with the list plus the new character (gender, name, hair as head).
  bool answerCreation = true;

  // The script of one connection: the key, then every frame decoded and kept; the list after
  // the login, the new list after a creation; until the client closes.
  Script script();

  std::vector<RoadRequest> requests() const;
  // Waits (real time) until n requests of the kind have arrived.
  bool waitFor(const std::string& kind, size_t n = 1, int timeoutMs = 10'000) const;

 private:
  void keep(const RoadRequest& r);
  mutable std::mutex m_;
  mutable std::condition_variable cv_;
  std::vector<RoadRequest> requests_;
};

}  // namespace qel::peer
