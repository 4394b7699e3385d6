#include "autoplay/FailureOnce.h"

#include <cstdio>

namespace qel {

void FailureOnce::print(const char* where, const std::exception& e) {
  if (last_ == e.what()) return;
  last_ = e.what();
  std::printf("%s: %s\n", where, e.what());
}

}  // namespace qel
