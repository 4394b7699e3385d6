#pragma once
// One row of the own party list (GameScr vParty, leader first).
//
// Minimal form for the dispatcher: the row's id, class, name and lock, its link to the
// character, and the relink after a map entry.
#include <cstdint>
#include <memory>
#include <string>

namespace qel {

class Char;

class Party {
 public:
  Party(int charId, int classId, std::string name, bool isLock);

  // Links every row to the own character (its own id) or to the character of that id in the
  // map, or to none.
  static void gameAA();

  int charId = 0;
  int classId = 0;  // 0 to 6: the row's icon
  std::string name;
  bool isLock = false;
  std::shared_ptr<Char> c;
};

}  // namespace qel
