/*
 * Gives integer division Java's results at the edges where C++ leaves them undefined, and words
 * caught failures for printFailureLine with a readable type name.
 */
#include "platform/GameError.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <typeinfo>

#include "platform/Log.h"

namespace qel {

void throwIndex(long long index, long long size) {
  throw GameError("index " + std::to_string(index) + " out of range, size " + std::to_string(size));
}

int32_t idiv(int32_t a, int32_t b) {
  if (b == 0) throw GameError("/ by zero");
  // The negation runs unsigned because INT32_MIN / -1 overflows: 0 - 0x80000000 is 0x80000000
  // again, which converts back to INT32_MIN.
  if (b == -1) return static_cast<int32_t>(0u - static_cast<uint32_t>(a));
  return a / b;
}

int32_t imod(int32_t a, int32_t b) {
  if (b == 0) throw GameError("/ by zero");
  // The remainder by -1 is 0 for any a, while INT32_MIN % -1 is undefined and can trap.
  if (b == -1) return 0;
  return a % b;
}

int64_t ldiv(int64_t a, int64_t b) {
  if (b == 0) throw GameError("/ by zero");
  if (b == -1) return static_cast<int64_t>(0ull - static_cast<uint64_t>(a));
  return a / b;
}

static std::string demangle(const char* name) {
  int status = 0;
  char* d = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  // A name that cannot be demangled is used as it stands; d is then null, which free accepts.
  std::string out = (status == 0 && d) ? d : name;
  std::free(d);
  return out;
}

void printBoundary(const char* boundary, const std::exception& e) {
  std::string what = demangle(typeid(e).name()) + ": " + e.what();
  printFailureLine(boundary, what, what + "\n\tcaught at " + boundary);
}

void printBoundaryUnknown(const char* boundary) {
  printFailureLine(boundary, "unknown failure",
                   std::string("unknown failure\n\tcaught at ") + boundary);
}

}  // namespace qel
