#pragma once
// One order task of the own character (Char taskOrders).
#include <string>

namespace qel {

// One order task of the own character.
class TaskOrder {
 public:
  TaskOrder(int taskId, int count, int maxCount, std::string name, std::string description,
            int killId, int mapId)
      : taskId(taskId),
        name(std::move(name)),
        description(std::move(description)),
        count(count),
        maxCount(maxCount),
        killId(killId),
        mapId(mapId) {}

  int taskId = 0;
  std::string name;
  std::string description;
  int count = 0;     // progress, shown as count/maxCount
  int maxCount = 0;  // target
  int killId = 0;    // what is to be defeated
  int mapId = 0;     // map of the task
};

}  // namespace qel
