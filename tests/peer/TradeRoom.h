#pragma once
// The trade room: the characters of a room (RoomRoad) and scripted players in one map and zone.
// They see each other (3, on showAll) and trade: 43 goes to the invited with the inviter's id
// (a scripted player invited accepts at once when acceptsInvitations); 44 opens 37 on both sides
// with the other's name; 45 carries the coins and the offered bag items' records; 46 is passed
// on; both accepted give 58 to both with the new coin balances; 57 to both. A scripted player
// says lines, invites, locks with chosen coins and items, accepts and cancels; its reactions to
// the partner's lock and acceptance are the test's. Every event lands in the transcript.
//
//   RoomRoad room(road);
//   TradeRoom trade(road, room);        // after the room
//   trade.players = {{"Khach", 3001}};
//   trade.onPartnerLocked = [](TradeRoom& t, const std::string& p) { t.lock(p, 3000); };
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "peer/ItemPayloads.h"
#include "peer/LoginRoad.h"
#include "peer/RoomRoad.h"

namespace qel::peer {

struct TradePlayer {
  std::string name;
  int charId = 0;
  int x = 120, y = 72;
  int xu = 0;
};

class TradeRoom {
 public:
  using Reaction = std::function<void(TradeRoom&, const std::string& player)>;
  TradeRoom(LoginRoad& road, RoomRoad& room);
  TradeRoom(const TradeRoom&) = delete;
  TradeRoom& operator=(const TradeRoom&) = delete;

  std::vector<TradePlayer> players;
  bool acceptsInvitations = true;
  Reaction onPartnerLocked, onPartnerAccepted;

  // 3 of every scripted player and every other chosen character, to the connection.
  void showAll(int conn);
  std::map<std::string, std::string> clans;  // a player's clan shown by showAll; none: no clan
  // The scripted player's acts.
  void say(const std::string& player, const std::string& to, const std::string& text);
  void invite(const std::string& player, const std::string& to);
  void lock(const std::string& player, int coins, const std::vector<kit::PeerOffer>& items = {});
  void accept(const std::string& player);
  void cancel(const std::string& player);
  // A line of another room (the clan requests) into the transcript.
  void record(std::string line);
  // The trade events in order: "<name> <command> <details>".
  std::vector<std::string> transcript() const;
  // The coin balance of a character of the room or a player.
  int xu(const std::string& name) const;

 private:
  struct Side {
    std::string name;
    int coins = 0;
    std::vector<int> items;  // bag indexes (a connection) or the offer's size (a player)
    bool locked = false, accepted = false;
  };
  struct Trade {
    Side a, b;
  };
  void handle(const RoadRequest& r);
  void open(const std::string& a, const std::string& b);
  Trade* tradeOf(const std::string& name, Side** me, Side** other);
  void lockLocked(const std::string& name, int coins, std::vector<int> items, Buf offer);
  void acceptLocked(const std::string& name);
  void end(const std::string& name);
  void sendTo(const std::string& name, int8_t command, Buf payload);
  std::optional<int> connOf(const std::string& name) const;
  std::string nameOfId(int id) const;
  int idOf(const std::string& name) const;
  void note(std::string line) { transcript_.push_back(std::move(line)); }

  LoginRoad& road_;
  RoomRoad& room_;
  mutable std::recursive_mutex m_;
  std::vector<Trade> trades_;
  std::map<std::string, int> xu_;
  std::vector<std::string> transcript_;
};

}  // namespace qel::peer
