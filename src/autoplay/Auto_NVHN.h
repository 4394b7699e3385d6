#pragma once
// The daily-quest task.
//
// Minimal form for the dispatcher: the flag that a daily-quest order made progress, and the
// day's quest counter read from the quest giver's speech.
#include <string>

#include "autoplay/Auto.h"

namespace qel {

struct Auto_NVHNState {
  bool isProgress = false;  // the task shows its progress line on its next pass
  int counter = 0;  // daily quests done today, as the quest giver said; 21 when it said none
};

class Auto_NVHN : public Auto {
 public:
  static Auto_NVHNState& st();
  std::string toString() const override {
    return "Auto Nhiệm vụ hằng ngày: " + std::to_string(dailyCount) + "/20";
  }
  // Reads the number before the first "/" of the text into the counter (21 when there is
  // none). Never waits: it runs on the reader thread.
  static void tarnu_AA(const std::string& text);

  int dailyCount = 0;  // daily quests done by this run
};

}  // namespace qel
