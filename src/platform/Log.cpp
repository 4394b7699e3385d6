/*
 * Writes whole diagnostic lines to standard output and standard error, or into strings while a
 * capture is set, and thins out repeated failure lines. Each line ends in writeLine, where one
 * mutex covers both the capture pointers and the streams. Failure lines first pass a table of
 * counts under a mutex of its own; the lines due are printed after it is released, so the two
 * locks are never held together.
 */
#include "platform/Log.h"

#include <cstdio>
#include <deque>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/Clock.h"

namespace qel {

namespace {
std::mutex& logMutex() {
  static std::mutex m;
  return m;
}
std::string* g_out = nullptr;
std::string* g_err = nullptr;

// One line to the capture in force (read under the lock), else to the stream.
void writeLine(std::string* const& capture, std::FILE* stream, std::string_view line) {
  // capture refers to the global pointer itself: a copy taken at the call could outlive the
  // strings it points to.
  std::lock_guard<std::mutex> g(logMutex());
  if (capture) {
    capture->append(line).push_back('\n');
    return;
  }
  std::fwrite(line.data(), 1, line.size(), stream);
  std::fputc('\n', stream);
  std::fflush(stream);
}

constexpr int kRepeatLines = 10;
constexpr int64_t kRepeatMs = 1000;

// The failure lines of one catch point and message within the second that began at `start`.
struct Repeat {
  int64_t start = 0;
  int printed = 0;
  int dropped = 0;
  std::string catchPoint, message;
};

struct Repeats {
  std::mutex m;
  std::unordered_map<std::string, Repeat> byKey;
  std::deque<std::string> order;  // keys by the start of their second
};

Repeats& repeats() {
  // Never destroyed, so threads that still report failures while the process exits find it.
  static Repeats* r = new Repeats();
  return *r;
}

// Ends the seconds that are over (every one with all), collecting their count lines.
void endSeconds(Repeats& r, int64_t now, bool all, std::vector<std::string>& lines) {
  while (!r.order.empty()) {
    auto it = r.byKey.find(r.order.front());
    if (it != r.byKey.end()) {
      const Repeat& p = it->second;
      // A second begun at 5000 still runs at 5999 and is over at 6000; a clock set back before
      // 5000 ends it too.
      if (!all && now >= p.start && now - p.start < kRepeatMs) break;
      // Of 25 equal failures in one second 10 were printed, so the count line says 15.
      if (p.dropped > 0)
        lines.push_back("caught at " + p.catchPoint + ": " + std::to_string(p.dropped) +
                        " more failures \"" + p.message + "\" not printed in one second");
      r.byKey.erase(it);
    }
    r.order.pop_front();
  }
}
}  // namespace

struct LogCapture::Impl {
  std::string out, err;
};

void printLine(std::string_view line) {
  writeLine(g_out, stdout, line);
}

void printErrLine(std::string_view line) {
  writeLine(g_err, stderr, line);
}

void printAppLog(std::string_view tag, std::string_view message) {
  std::string line = "[";
  line.append(tag).append("] ").append(message);
  printLine(line);
}

void printFailureLine(std::string_view catchPoint, std::string_view message,
                      std::string_view line) {
  int64_t now = Clock::now();
  std::vector<std::string> lines;
  bool print = false;
  {
    Repeats& r = repeats();
    std::lock_guard<std::mutex> g(r.m);
    // This comes before try_emplace: a key whose second is over must be gone by then, or its new
    // failures would be added to the old counts.
    endSeconds(r, now, false, lines);
    // The line break keeps "ab" with "c" apart from "a" with "bc".
    std::string key = std::string(catchPoint) + '\n' + std::string(message);
    auto [it, fresh] = r.byKey.try_emplace(key);
    Repeat& p = it->second;
    if (fresh) {
      p.start = now;
      p.catchPoint = catchPoint;
      p.message = message;
      r.order.push_back(key);
    }
    if (p.printed < kRepeatLines) {
      ++p.printed;
      print = true;
    } else {
      ++p.dropped;
    }
  }
  for (const auto& l : lines) printErrLine(l);
  if (print) printErrLine(line);
}

void flushFailureLines(bool all) {
  std::vector<std::string> lines;
  {
    Repeats& r = repeats();
    std::lock_guard<std::mutex> g(r.m);
    endSeconds(r, Clock::now(), all, lines);
  }
  for (const auto& l : lines) printErrLine(l);
}

LogCapture::LogCapture() : impl_(new Impl) {
  {
    Repeats& r = repeats();
    std::lock_guard<std::mutex> g(r.m);
    r.byKey.clear();
    r.order.clear();
  }
  std::lock_guard<std::mutex> g(logMutex());
  g_out = &impl_->out;
  g_err = &impl_->err;
}

LogCapture::~LogCapture() {
  {
    // Cleared under the lock before the delete: a writer is either done with the strings or finds
    // null and uses the stream.
    std::lock_guard<std::mutex> g(logMutex());
    g_out = nullptr;
    g_err = nullptr;
  }
  delete impl_;
}

std::string LogCapture::out() const {
  std::lock_guard<std::mutex> g(logMutex());
  return impl_->out;
}
std::string LogCapture::err() const {
  std::lock_guard<std::mutex> g(logMutex());
  return impl_->err;
}
bool LogCapture::outHas(std::string_view s) const {
  return out().find(s) != std::string::npos;
}
bool LogCapture::errHas(std::string_view s) const {
  return err().find(s) != std::string::npos;
}

}  // namespace qel
