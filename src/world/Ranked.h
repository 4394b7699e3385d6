#pragma once
// One row of the challenge ranking list (command 121): a name, its rank and a second line.
#include <string>

#include "world/ListRow.h"

namespace qel {

// One row of the challenge ranking list.
class Ranked : public ListRow {
 public:
  std::string name;   // the first line
  int rank = 0;       // shown after "hạng: "
  std::string text2;  // the second line
};

}  // namespace qel
