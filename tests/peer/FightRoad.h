#pragma once
// The scripted server's fight on the map a login road entered: its monsters (those of the entry
// block, ids 0, 1, ...) are hit, die with a drop, come back and attack the own character;
// another character walks, drops an item and takes it; two characters duel; and each pick-up
// request of the client (-14 with a ground item id) is answered by -14 with that id and, for an
// item given yen, the amount.
//
//   LoginRoad road;
//   FightRoad fight(road);        // before the peer starts the road's script
//   fight.yen(7, 500);            // picking up ground item 7 gives 500 yen
//   ... the client enters the map ...
//   fight.monsterHit(0, 60, 40);  // each step is pushed on the road at once
#include <map>
#include <mutex>
#include <vector>

#include "peer/LoginRoad.h"

namespace qel::peer {

class FightRoad {
 public:
  // Takes the road's onRequest; the road must outlive the peer running its script.
  explicit FightRoad(LoginRoad& road);
  FightRoad(const FightRoad&) = delete;
  FightRoad& operator=(const FightRoad&) = delete;

  void yen(int groundItemId, int amount);
  // The ground item ids of the pick-up requests, in arrival order.
  std::vector<int> pickUps() const;

  // -1: the monster's hit points after a hit of damage (style flag clear).
  void monsterHit(int mobId, int hp, int damage);
  // -4: the monster dies from a hit and drops ground item itemId of the template at (x, y)
  // (to connection conn, 0: the first to take it).
  void monsterDies(int mobId, int damage, int itemId, int templateId, int x, int y, int conn = 0);
  // -5: the monster comes back with its hit points.
  void monsterBack(int mobId, int hp);
  // -3: the monster attacks the own character for hp and mana.
  void monsterAttacksMe(int mobId, int hp, int mp);
  // 1, -6, -13: the character walks to (x, y), drops ground item itemId of the template at the
  // landing point, then takes it.
  void walkDropTake(int charId, int x, int y, int itemId, int templateId);
  // 66, 67: a and b duel; a loses with hp left.
  void duel(int a, int b, int hp);

 private:
  void answer(PeerConn& conn, const RoadRequest& r);

  LoginRoad& road_;
  mutable std::mutex m_;
  std::map<int, int> yen_;
  std::vector<int> pickUps_;
};

}  // namespace qel::peer
