#pragma once
// The server selection screen.
//
// Minimal form for the subsystems built before the pre-game screens: the class-level fields they
// read.
#include <cstdint>
#include <string>

namespace qel {

struct SelectServerScrState {
  int8_t ipSelect = 0;  // the selected server index
};

class SelectServerScr {
 public:
  static SelectServerScrState& st();
};

}  // namespace qel
