#include "render/GlContext.h"

#include <atomic>
#include <mutex>
#include <set>

namespace qel::glcontext {

namespace {
thread_local uint64_t tCurrent = 0;
std::atomic<uint64_t> gNext{1};
std::mutex gMutex;
// Never destroyed: textures of process-wide objects (the kept font sets) ask it while the
// static objects are destroyed at exit.
std::set<uint64_t>& liveSet() {
  static auto* s = new std::set<uint64_t>();
  return *s;
}
}  // namespace

uint64_t current() {
  return tCurrent;
}
void setCurrent(uint64_t generation) {
  tCurrent = generation;
}

uint64_t newGeneration() {
  uint64_t g = gNext.fetch_add(1);
  std::lock_guard<std::mutex> lk(gMutex);
  liveSet().insert(g);
  return g;
}

bool alive(uint64_t generation) {
  std::lock_guard<std::mutex> lk(gMutex);
  return liveSet().count(generation) != 0;
}

void destroyed(uint64_t generation) {
  std::lock_guard<std::mutex> lk(gMutex);
  liveSet().erase(generation);
}

}  // namespace qel::glcontext
