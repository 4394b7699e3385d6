#include "autoplay/tasks/Auto_TimBoss.h"

#include <cstdio>

#include "autoplay/AutoThread.h"
#include "autoplay/Code.h"
#include "autoplay/console/Runners.h"
#include "platform/Slot.h"

namespace qel {

namespace {
constexpr const char* kFinder = "boss finder";
}

bool Auto_TimBoss::start() {
  if (Runners::start(kFinder, [] { Auto_TimBoss().run(); })) return true;
  std::puts("Auto_TimBoss: a boss finder runs already");
  return false;
}

void Auto_TimBoss::run() {
  {
    SlotScope scope;
    Code::noteHook("Auto_TimBoss.run");
  }
  while (autoSleep(60'000)) {
  }
}

}  // namespace qel
