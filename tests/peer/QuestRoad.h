#pragma once
// The scripted server's daily-quest giver on a login road: NPC 25's take-quest choice answers
// with a daily order (already at its count, so the next step is the hand-in) and the count
// sentence, until the day's quota is used, then with the quota sentence; the hand-in choice
// removes the order.
//
//   LoginRoad road;
//   QuestRoad quests(road, 2);   // before the peer starts the road's script; two quests today
//   ... the client works ...
//   quests.quota(2, 1)           // connection 2 has one quest today
//   ... the client works ...
//   quests.handedIn()            // 2, all connections together; handedIn(conn) for one
//   quests.menus()               // the NPC 25 menu requests: {0, 25, index, option}
#include <map>
#include <mutex>
#include <vector>

#include "peer/LoginRoad.h"

namespace qel::peer {

class QuestRoad {
 public:
  static constexpr int kNpc = 25;
  // Chains onto the road's onRequest; the road must outlive the peer running its script.
  QuestRoad(LoginRoad& road, int quota);
  QuestRoad(const QuestRoad&) = delete;
  QuestRoad& operator=(const QuestRoad&) = delete;

  // The day's quests of one connection (the others have the quota given at construction).
  void quota(int conn, int n);
  // The order each take gives (by default already at its count: the next step is the hand-in):
  // kill `maxCount` monsters of template killId on map mapId, `count` of them done.
  void order(int count, int maxCount, int killId, int mapId);
  std::vector<Buf> menus() const;
  int handedIn() const;
  int handedIn(int conn) const;

 private:
  void handle(const RoadRequest& r);

  LoginRoad& road_;
  const int quota_;
  mutable std::mutex m_;
  std::vector<Buf> menus_;
  std::map<int, int> quotas_, taken_, handedIn_;  // by connection
  int count_ = 5, maxCount_ = 5, killId_ = 1, mapId_ = 1;
};

}  // namespace qel::peer
