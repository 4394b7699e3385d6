#pragma once
// The scripted server's side of the road into the game: its own reading of the client's
// requests (client type, login, password reset, character selection and creation, the data
// blobs, the ready report, map files), its own writing of the answers the pre-game screens rely
// on (the character list -28 / -126, the account message 118, the verification flags 123), and
// a script that plays the road, on into the world when told: every step is an option, so one
// road serves a client with or without the game-data and own-character handlers.
//
//   LoginRoad road;
//   road.characters = {{0, "Kiếm", "Ninja", 12, 27, 15, 10, 9}};
//   road.mapEntry = kit::mapEntry(entry);   // sent when a character is chosen
//   road.mapFiles[12] = kit::mapFile(...);  // the answer when map 12 is asked for
//   Peer peer(road.script());
//   ... the client logs in ...
//   road.waitFor("select", 1);         // a character was chosen
//   road.push(-16, {});                // a scripted world message, sent at once
//   road.requests()                    // what the client sent, decoded
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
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
  // "clientType", "login", "forgetPass", "select", "create", "mapFile" (-28 / -109), "position"
  // (-28 / -59, the answer to the position query), the
  // game-data requests of DataRoad.h ("updateData" .. "updateItem", "clientOk", "requestIcon"),
  // the world requests of WorldRequests.h ("loadRMS", "saveRms", "selectSkill",
  // "mobTemplate"), the social answers of SocialRequests.h, the effect requests of
  // MonsterPayloads.h ("imgEffAuto", "effectAsset"), "other"
  std::string kind;
  int8_t command = 0;
  int sub = 0;
  // login: user, password, version, two empty texts, device id; others: their texts.
  std::vector<std::string> texts;
  int loginByte = 0;  // login
  bool loginFlag = false;
  int gender = 0, hair = 0;  // create
  int id = 0;                // requestIcon, selectSkill, mobTemplate; saveRms: the form flag
  Buf data;                  // saveRms
  int mapId = 0;             // mapFile
  int conn = 0;              // the connection it came on (set by the road's script)
  Buf payload;               // the frame's payload as it came
  int64_t receivedMs = 0;    // when the road read it, steady milliseconds
};

// Decodes a client frame as a request of the road (the game-data requests of DataRoad.h
// included); kind "other" for anything else.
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

class DataRoad;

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
  // When set, the login is answered with the version check and the game-data requests are
  // answered; the list follows the first ready report when the data road asks for that.
  std::shared_ptr<DataRoad> data;

  // Into the world. The version check (a whole -28 payload; in place of data's) goes out after
  // the login, before the list; each blob request (-28 sub-command -122 to -119) that data does
  // not answer is answered with its payload here.
  std::optional<Buf> versionCheck;
  std::map<int, Buf> blobReplies;
  // The list goes out whenever the client reports it is ready (-28 / -101), not after the
  // login.
  bool listAfterReady = false;
  // Sent when a character is chosen, in this order: the own character (a whole -30 payload)
  // and the map entry (-18).
  std::optional<Buf> ownChar;
  std::optional<Buf> mapEntry;
  // The answer (a map file of any length, even none) when the map of that id is asked for; a
  // map without an entry is never answered.
  std::map<int, Buf> mapFiles;
  // The records the server keeps for the character, by name: a record request (-30 / -65) is
  // answered with its bytes, or with none when it has no entry.
  std::map<std::string, Buf> records;
  // Called for every request after the road's own answers; it may send more.
  std::function<void(PeerConn&, const RoadRequest&)> onRequest;

  // Sends a message on connection `conn` (0: the first to get to it) as soon as its script
  // can (any thread).
  void push(int8_t command, Buf payload, int conn = 0);
  // Closes connection `conn` (FIN) once its script has sent what was pushed before (any thread).
  void drop(int conn);

  // The script of one connection: the key, then every frame decoded and kept; the list after
  // the login, the new list after a creation; until the client closes.
  Script script();

  std::vector<RoadRequest> requests() const;
  // Waits (real time) until n requests of the kind have arrived.
  bool waitFor(const std::string& kind, size_t n = 1, int timeoutMs = 10'000) const;

 private:
  void keep(const RoadRequest& r);
  // Answers one request; listPending: the list waits for the next ready report.
  void answer(PeerConn& c, const RoadRequest& r, std::vector<PeerChar>& list, bool& listPending);
  struct Outgoing {
    int8_t command;
    Buf payload;
    int conn;
    bool close = false;  // a drop: the connection ends here
  };
  std::vector<Outgoing> takeOutbox(int conn);
  mutable std::mutex m_;
  std::deque<Outgoing> outbox_;
  mutable std::condition_variable cv_;
  std::vector<RoadRequest> requests_;
};

}  // namespace qel::peer
