#include "autoplay/console/Runners.h"

#include <set>
#include <string>
#include <utility>

#include "autoplay/AutoRunner.h"
#include "platform/Slot.h"

namespace qel {

namespace {

struct RunnerKinds {
  std::set<std::string> alive;
};

std::set<std::string>& kinds() {
  return Slot::current().state<RunnerKinds>().alive;
}

// Takes the kind off the list when the body ends, also by a failure.
struct Ended {
  const char* kind;
  ~Ended() {
    SlotScope scope;
    kinds().erase(kind);
  }
};

}  // namespace

bool Runners::start(const char* kind, std::function<void()> body) {
  SlotScope scope;
  if (!kinds().insert(kind).second) return false;
  try {
    startAutoRunner(kind, [kind, body = std::move(body)] {
      Ended ended{kind};
      body();
    });
  } catch (...) {
    kinds().erase(kind);
    throw;
  }
  return true;
}

bool Runners::alive(const char* kind) {
  SlotScope scope;
  return kinds().count(kind) > 0;
}

}  // namespace qel
