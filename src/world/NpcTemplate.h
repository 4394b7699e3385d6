#pragma once
// A template of the map data's non-player character table: id, name, the head, body and leg
// part ids it is drawn from, and its menu rows.
#include <string>
#include <vector>

namespace qel {

// A template of the non-player character table.
class NpcTemplate {
 public:
  int npcTemplateId = 0;
  std::string name;
  int headId = 0, bodyId = 0, legId = 0;       // body-part ids (GameScr parts)
  std::vector<std::vector<std::string>> menu;  // rows of menu texts
};

}  // namespace qel
