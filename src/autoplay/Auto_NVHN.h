#pragma once
// The daily-quest task.
//
// Minimal form for the dispatcher: the flag that a daily-quest order made progress.
#include "autoplay/Auto.h"

namespace qel {

struct Auto_NVHNState {
  bool isProgress = false;  // the task shows its progress line on its next pass
};

class Auto_NVHN : public Auto {
 public:
  static Auto_NVHNState& st();
};

}  // namespace qel
