#pragma once
// A template of the server's non-player character table.
//
// Minimal form for the dialog answers and the dispatcher: the id sent with menu answers and the
// name a clone is matched by.
#include <string>

namespace qel {

class NpcTemplate {
 public:
  int npcTemplateId = 0;
  std::string name;
};

}  // namespace qel
