#pragma once
// The server selection screen.
//
// Minimal form for the subsystems built before the pre-game screens: the class-level fields they
// read, the screen itself, and the choice of a server from the slot's list.
#include <cstdint>
#include <string>

#include "host/mScreen.h"

namespace qel {

struct SelectServerScrState {
  int8_t ipSelect = 0;  // the selected server index
};

class SelectServerScr : public mScreen {
 public:
  static SelectServerScrState& st();

  // Selects the server stored in the one-byte record "indServer" (nothing when it is missing or
  // outside the list).
  static void setPasswordTest();
  // Stores i as "indServer" and makes entry i of the server list the chosen server: its host,
  // port and login code, and its language.
  static void setMaxTextLenght(int i);
};

}  // namespace qel
