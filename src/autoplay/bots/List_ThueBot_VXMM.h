#pragma once
// The lucky-draw bot list of the hub (vBotVXMMs, with each bot's bet second in vGiayDatVX at the
// same index): the look-up by name and the two records "List_acc" and "List_second".
#include <string>
#include <vector>

#include "platform/Text.h"

namespace qel {

struct CodeState;

// The lucky-draw bot list's look-up and records.
class List_ThueBot_VXMM {
 public:
  static constexpr const char* kAccounts = "List_acc";
  static constexpr const char* kSeconds = "List_second";
  // The index of the first bot of exactly that name, or -1.
  static int findIndexByAccount(const std::string& name);
  // Stores both lists, each record by itself: a failure of one leaves that record as it was.
  static void saveAccountAndSeconds();
  // Reads both records back into the lists (the hub's set-up). The lists are filled only when
  // both records read whole with equal counts; otherwise they stay empty and one line says why.
  static void loadAccountAndSeconds(CodeState& code);
  // The two records as lists of equal length; false, with the reason, when either is damaged,
  // the counts differ or a count is beyond its record's bytes (nothing is allocated for it).
  static bool readLists(const Bytes& accounts, const Bytes& seconds,
                        std::vector<std::string>& names, std::vector<int>& secs, std::string& why);
};

}  // namespace qel
