#pragma once
// The clan room: the trade room's characters with the own character's clan. It answers the
// clan information (-28 / -113) and the clan store (-28 / -111); a clan item sent (-28 / -61)
// leaves the store with the notice "<name> đã nhận được nhẫn thuật gia tộc"; an invitation
// (-30 / -63) is answered by the player joining, refusing or silence; an expel (-28 / -93) by
// "<name> đã rời khỏi gia tộc" or the five-a-day refusal; a deposit (-28 / -90) by "<own name>
// đã đóng góp ...". The clan shop: NPC 26's menu 3, 0 (29) opens the ring list of window 34
// (33), and a buy from window 34 (13) pays the ring of that level from the fund into the store
// with the notice "Gia tộc đã nhận được nhẫn thuật gia tộc" (a short fund buys nothing). Each
// answer can be held back by its name ("info", "items", "give", "invite", "expel", "coin",
// "shop", "buy"). The clan requests land in the trade room's transcript as
// "<name> <command>/<sub> <argument>", the shop's as "<name> 29 <npc>/<menu>/<option>" and
// "<name> 13 <window>/<index>".
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "peer/TradeRoom.h"

namespace qel::peer {

class ClanRoom {
 public:
  enum class Answer { join, refuse, silent };
  ClanRoom(LoginRoad& road, RoomRoad& room, TradeRoom& trade);
  ClanRoom(const ClanRoom&) = delete;
  ClanRoom& operator=(const ClanRoom&) = delete;

  std::string name = "Rong";
  int level = 3, members = 10, itemLevel = 5, fund = 1'000'000;
  std::vector<int> store;  // item template per store place; a place given away closes up
  Answer invitation = Answer::join;
  bool expelRefused = false;
  std::set<std::string> held;
  static constexpr int kShopNpc = 26, kShopWindow = 34, kFirstRing = 423;
  static constexpr int kRingCost[5] = {10'000, 50'000, 100'000, 200'000, 300'000};

  // Changes the answer to invitations while the room runs.
  void answerInvitations(Answer a);
  // -28 / -113 and -28 / -111 as the room answers them now.
  Buf infoPayload() const;
  Buf storePayload() const;

 private:
  void handle(const RoadRequest& r);
  void shop(const RoadRequest& r, const std::string& who);
  void notice(int conn, const std::string& text);

  LoginRoad& road_;
  RoomRoad& room_;
  TradeRoom& trade_;
  mutable std::recursive_mutex m_;
};

}  // namespace qel::peer
