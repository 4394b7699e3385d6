#pragma once
// One order task of the own character.
//
// Minimal form for map travel: the id and the map of the task.
namespace qel {

class TaskOrder {
 public:
  int taskId = 0;
  int mapId = 0;
};

}  // namespace qel
