#pragma once
// Diagnostic lines: whole lines on standard output or standard error, never interleaved between
// threads. Tests can capture them.
#include <functional>
#include <string>
#include <string_view>

namespace qel {

void printLine(std::string_view line);     // standard output
void printErrLine(std::string_view line);  // standard error
// An application log line on standard output: the tag in square brackets, a blank, the message.
void printAppLog(std::string_view tag, std::string_view message);

// A failure line on standard error from a catch point. The first 10 lines of one catch point
// with one message within a second are printed; the rest of that second are counted, and one
// line with their count is printed once the second has ended (at the next failure line or
// flushFailureLines), so a stream of bad input cannot fill the log.
void printFailureLine(std::string_view catchPoint, std::string_view message, std::string_view line);
// Prints the count lines of the seconds that have ended (the frame loop calls it every frame);
// all: of every second, ended or not (before the process ends).
void flushFailureLines(bool all = false);

// While a capture is alive, lines go to it instead of the streams (tests). Making one starts the
// failure-line counts afresh.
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
