#pragma once
// A row of the clan member list (GameScr vClan).
#include <string>

namespace qel {

// A row of the clan member list.
class Member {
 public:
  // iconId from the class (the class icons of Party); pointClanWeek 0 until the weekly
  // contribution arrives.
  Member(int classId, int level, int type, std::string name, int pointClan, bool isOnline);

  std::string name;
  int iconId = 0;
  int level = 0;
  int type = 0;  // clan role: 0 an ordinary member, 1 to 4 the titled roles
  int pointClan = 0;
  int pointClanWeek = 0;
  bool isOnline = false;
};

}  // namespace qel
