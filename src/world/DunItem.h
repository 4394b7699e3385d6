#pragma once
// One row of the match list sent by the server (command 100): an id sent back when the row is
// chosen, and two texts.
#include <string>

#include "world/ListRow.h"

namespace qel {

// One row of the match list.
class DunItem : public ListRow {
 public:
  int id = 0;  // a signed byte
  std::string name1, name2;
};

}  // namespace qel
