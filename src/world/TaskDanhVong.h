#pragma once
// The own character's reputation task (Char taskDanhVong).
#include <string>

namespace qel {

// The own character's reputation task.
class TaskDanhVong {
 public:
  TaskDanhVong(int indexTask, std::string details, int count, int require)
      : details(std::move(details)), indexTask(indexTask), count(count), require(require) {}

  // Done once the progress reaches the target.
  bool isDone() const { return count >= require; }

  std::string details;
  int indexTask = 0;  // kind of reputation task
  int count = 0;      // progress
  int require = 0;    // target
};

}  // namespace qel
