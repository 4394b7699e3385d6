#pragma once
// The daily-quest task: takes a quest from NPC 25 in a school map, goes to the quest's map,
// hunts the order's monster to the count, comes back and hands it in, until the NPC says the
// day's quota is used up or an hour has passed; then "Hoàn thành!" and the previous task.
//
// Threads: update and the arming run on the worker (the arming also on the window thread);
// parseNpcAnswer runs on the reader thread. All of them hold the slot lock; only the order-list
// wait and the map wait release it.
#include <memory>
#include <string>

#include "autoplay/Auto.h"

namespace qel {

class TaskOrder;

// The daily-quest task's progress marks, one set per slot (Auto_NVHN::st()).
struct Auto_NVHNState {
  bool dailyProgressChanged = false;  // the daily order made progress (message 97)
  // The number of today's quest as NPC 25 announced it (1 to 20); 21 once it refused more.
  int dailyCount = 0;
};

// The daily-quest task.
class Auto_NVHN : public Auto {
 public:
  static constexpr int kNpc = 25;
  static constexpr int kQuotaUsed = 21;
  static constexpr int64_t kTimeLimitMs = 3'600'000;
  static constexpr int64_t kOrderWaitMs = 2000;
  static constexpr const char* kQuotaText =
      "Hôm nay con đã làm hết nhiệm vụ ta giao. Hãy quay lại vào ngày hôm sau.";
  static constexpr const char* kCountOpen = "Đây là lần nhận nhiệm vụ thứ ";
  static constexpr const char* kCountClose =
      " trong ngày hôm nay. Mỗi ngày được nhận tối đa 20 lần con nhé.";

  static Auto_NVHNState& st();
  std::string toString() const override;
  // dailyCount 0, the order refreshed, then the base's arming.
  void resetAuto() override;
  // Refreshes dailyOrder from the own character's order of task 0 (in place of the base's).
  void resetCheckMP() override;
  void update() override;
  // NPC 25's answer: the quota text sets 21 and releases the order-list gate; the count text
  // sets the count; anything else changes nothing. Never waits.
  static void parseNpcAnswer(const std::string& text);

  std::shared_ptr<TaskOrder> dailyOrder;  // the daily order worked on; none: none taken

 private:
  void inSchool();
  void onQuestMap();
};

}  // namespace qel
