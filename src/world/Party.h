#pragma once
// One row of a party list: a member of the own party (GameScr vParty), linked to the member's
// character while it is on the current map, or a party found on the map (GameScr vPtMap).
#include <cstdint>
#include <memory>
#include <string>

namespace qel {

class Char;

// One row of a party list.
class Party {
 public:
  // A find-party row: leader's name, level and member count.
  Party(int classId, int level, std::string name, int size);
  // An own-party row, linked to the own character or to the map's character of that id.
  Party(int charId, int classId, std::string name, bool isLock);

  // The small-image id of a class's icon (classes 0 to 6; any other 0).
  static int16_t classIcon(int classId);
  // Re-links every own-party row but the own one to the current map's characters.
  static void relinkMembers();
  // Unlinks the first row of that character.
  static void unlinkMember(int charId);

  std::string name;
  std::shared_ptr<Char> c;  // the member's character while on the current map
  int charId = 0;
  int level = 0;
  int size = 0;
  int16_t iconId = 0;
  bool isLock = false;
};

}  // namespace qel
