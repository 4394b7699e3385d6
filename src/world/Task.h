#pragma once
// The own character's main quest (Char taskMaint).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qel {

// The own character's main quest.
class Task {
 public:
  // name and details are broken into lines at most 155 pixels wide in tahoma_7b_white; the task
  // id is not kept.
  Task(int taskId, int index, const std::string& name, const std::string& details,
       std::vector<int16_t> counts, std::vector<std::optional<std::string>> subNames,
       int16_t count);

  static constexpr int kLineWidth = 155;

  std::vector<std::string> names;                    // the quest name, wrapped
  std::vector<std::string> details;                  // the description, wrapped
  std::vector<std::optional<std::string>> subNames;  // per step: its text, or none
  std::vector<int16_t> counts;  // per step: the amount to reach, -1 for a step without one
  int index = 0;                // the current step
  int16_t count = 0;            // progress of the current step
};

}  // namespace qel
