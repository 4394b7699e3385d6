#pragma once
// The scripted server's world of several connections: a table of the characters (name, id,
// map and zone per connection), handed out in the order the characters are chosen, a party
// table, and the routing between the connections: the party requests and answers (-30/-88
// create, 79 invite, 80 accept, 23 ask to join, 24 accept a join, 83 leave, each change
// followed by 82 to every member and 83 to one who left), party chat (-20) to the other
// members and private chat (-22) to the named character, with the sender's name; a zone change
// (28) answered with the entry of that zone of the room's map (zoneEntry), and server notices
// (-25) to every connection.
//
//   LoginRoad road;
//   RoomRoad room(road);                       // before the peer starts the road's script
//   room.characters = {{"An", 1001}, {"Binh", 1002}};
//   room.mapEntry = kit::mapEntry(entry);      // the road's own ownChar and mapEntry unset
//   Peer peer(road.script());
//   room.party("An")                           // {"An", "Binh"}, leader first
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "peer/LoginRoad.h"
#include "peer/WorldKit.h"

namespace qel::peer {

struct RoomChar {
  std::string name;
  int charId = 0;
  int map = 0, zone = 0;
  int conn = 0;  // 0 until the character is chosen
};

class RoomRoad {
 public:
  // Chains onto the road's onRequest (the one set before keeps being called first); the road
  // must outlive the peer running its script.
  explicit RoomRoad(LoginRoad& road);
  RoomRoad(const RoomRoad&) = delete;
  RoomRoad& operator=(const RoomRoad&) = delete;

  std::vector<RoomChar> characters;
  kit::PeerOwnChar own;         // the own-character answer, its name and id per character
  std::optional<Buf> mapEntry;  // sent after it
  // The entry of a zone (its monsters, its NPCs) sent for a zone change; none: unanswered.
  std::function<Buf(int zone)> zoneEntry;

  // The characters are handed out again from the first one (a restarted client logs in anew).
  void chooseAgain();
  // A server notice to every connection that chose its character.
  void announce(const std::string& text);

  // The party the named character is in, leader first; empty when none.
  std::vector<std::string> party(const std::string& name) const;
  // The character on a connection, or none.
  std::optional<RoomChar> on(int conn) const;
  // The character of that name, or none.
  std::optional<RoomChar> named(const std::string& name) const;
  // The characters as they stand.
  std::vector<RoomChar> snapshot() const;

 private:
  void handle(const RoadRequest& r);
  RoomChar* byName(const std::string& name);
  RoomChar* byConn(int conn);
  RoomChar* byId(int id);
  std::vector<std::string>* partyOf(const std::string& name);
  void add(const std::string& leader, const std::string& member);
  void leave(const std::string& name);
  void sendParty(const std::vector<std::string>& party);
  void sendTo(const std::string& name, int8_t command, Buf payload);

  LoginRoad& road_;
  mutable std::mutex m_;
  std::vector<std::vector<std::string>> parties_;
  size_t chosen_ = 0;
};

}  // namespace qel::peer
