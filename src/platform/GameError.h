#pragma once
// The game's failures: one exception type, explicit null and index checks, checked division,
// and the boundary printer that reports a caught failure and lets work go on.
#include <cstdint>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace qel {

// The game's failure.
class GameError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A failed input or output: socket, HTTP, file.
class IOError : public GameError {
 public:
  using GameError::GameError;
};

// The input failures of a byte reader: its data ended, or a text is not valid modified UTF-8.
// Readers of server data catch these and let every other failure (a bad count) pass on.
class EndOfDataError : public IOError {
 public:
  using IOError::IOError;
};
// A text that is not valid modified UTF-8.
class TextFormatError : public IOError {
 public:
  using IOError::IOError;
};

// A missing object the game would dereference.
template <class T>
T& need(T* p, const char* what = "missing object") {
  if (!p) throw GameError(what);
  return *p;
}
template <class T>
T& need(const std::shared_ptr<T>& p, const char* what = "missing object") {
  if (!p) throw GameError(what);
  return *p;
}

[[noreturn]] void throwIndex(long long index, long long size);

// Checked element access for any sized container; the index may come from outside.
template <class C>
auto at(C& c, long long i) -> decltype(c[0])& {
  if (i < 0 || i >= static_cast<long long>(c.size()))
    throwIndex(i, static_cast<long long>(c.size()));
  return c[static_cast<size_t>(i)];
}

// Java integer division and remainder: truncating, wrapping on MIN / -1, failing on zero.
int32_t idiv(int32_t a, int32_t b);
int32_t imod(int32_t a, int32_t b);
int64_t ldiv(int64_t a, int64_t b);

// Prints a caught failure on standard error: its type, its message and the boundary that caught
// it; a failure repeated many times a second is counted instead (printFailureLine).
void printBoundary(const char* boundary, const std::exception& e);
void printBoundaryUnknown(const char* boundary);

// Runs f at a boundary: a failure is printed and swallowed. Returns false when f failed.
template <class F>
bool guard(const char* boundary, F&& f) {
  try {
    std::forward<F>(f)();
    return true;
  } catch (const std::exception& e) {
    printBoundary(boundary, e);
  } catch (...) {
    printBoundaryUnknown(boundary);
  }
  return false;
}

}  // namespace qel
