#pragma once
// The rented lucky-draw bots' lists (Code's vBotAccounts and vBotSeconds): the lookup by account
// and their records "List_acc" and "List_second".
#include <string>

namespace qel {

class List_ThueBot_VXMM {
 public:
  // The index of the first account equal to the name (exact), or -1.
  static int findIndexByAccount(const std::string& name);
  // Stores "List_acc" (an int count, then each account as a UTF text) and then "List_second"
  // (an int count, then each second); a failing record is left as it was, the other still
  // stored.
  static void saveAccountAndSeconds();
};

}  // namespace qel
