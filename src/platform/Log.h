#pragma once
// Diagnostic lines: whole lines on standard output or standard error, never interleaved between
// threads. Tests can capture them.
#include <functional>
#include <string>
#include <string_view>

namespace qel {

void printLine(std::string_view line);     // standard output
void printErrLine(std::string_view line);  // standard error

// While a capture is alive, lines go to it instead of the streams (tests).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  std::string out() const;
  std::string err() const;
  bool outHas(std::string_view s) const;
  bool errHas(std::string_view s) const;

 private:
  struct Impl;
  Impl* impl_;
};

}  // namespace qel
