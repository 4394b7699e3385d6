#pragma once
// A template of the server's non-player character table.
//
// Minimal form for the dialog answers, the map data reader and the dispatcher: the fields they
// read and set.
#include <string>
#include <vector>

namespace qel {

class NpcTemplate {
 public:
  int npcTemplateId = 0;
  std::string name;
  int headId = 0, bodyId = 0, legId = 0;       // body-part ids
  std::vector<std::vector<std::string>> menu;  // rows of menu texts
};

}  // namespace qel
