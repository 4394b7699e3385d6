#pragma once
// A table of cases by signed byte code (a command, or a family's sub-command), found in one step.
#include <array>
#include <cstddef>
#include <vector>

#include "handlers/CaseEntry.h"

namespace qel {

// The cases of one table by their code.
class CaseIndex {
 public:
  explicit CaseIndex(const std::vector<CaseEntry>& rows) {
    for (const auto& row : rows)
      if (inByte(row.code)) cases_[slot(row.code)] = row.run;
  }

  // The case of a code; none for a code without a row.
  MessageCase operator[](int code) const { return inByte(code) ? cases_[slot(code)] : nullptr; }

 private:
  static bool inByte(int code) { return code >= -128 && code <= 127; }
  static size_t slot(int code) { return static_cast<size_t>(code + 128); }

  std::array<MessageCase, 256> cases_{};
};

}  // namespace qel
