#pragma once
// A benchmark's child program that reports one line back on a pipe, and what such a child reads
// of itself. No game code: the bare programs use it too.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/ChildProcess.h"

namespace qel::bench {

// The folder of the running program (the other benchmark programs sit beside it).
inline std::filesystem::path programFolder() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

// Kilobytes of a /proc/self/status field ("VmRSS", "VmHWM"); -1 when absent.
inline long statusKb(const std::string& field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.starts_with(field + ":")) return std::stol(line.substr(field.size() + 1));
  return -1;
}

// A child program started with its report pipe on file descriptor 3.
class ReportingChild {
 public:
  static constexpr int kReportFd = 3;

  // Starts program with args; throws when it cannot be started.
  ReportingChild(const std::filesystem::path& program, const std::vector<std::string>& args) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
    test::ChildSetup setup;
    setup.copy(fds[1], kReportFd);
    process_ = test::ChildProcess(program, args, &setup);
    ::close(fds[1]);
    if (!process_.started()) {
      ::close(fds[0]);
      throw std::runtime_error("cannot start " + program.string());
    }
    fd_ = fds[0];
  }
  // The report pipe is closed before the child is killed.
  ~ReportingChild() {
    if (fd_ >= 0) ::close(fd_);
  }
  ReportingChild(const ReportingChild&) = delete;
  ReportingChild& operator=(const ReportingChild&) = delete;

  // The child's report up to its first line feed (or its end), waiting at most timeoutMs; none
  // when it reported nothing in time.
  std::optional<std::string> report(int timeoutMs = 60'000) {
    std::string line;
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                      end - std::chrono::steady_clock::now())
                      .count();
      if (left <= 0) return std::nullopt;
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
      char c;
      ssize_t n = ::read(fd_, &c, 1);
      if (n <= 0 || c == '\n') return n < 0 ? std::nullopt : std::optional<std::string>(line);
      line += c;
    }
  }
  // Waits at most kEndWaitMs for the child to end, then kills it.
  void finish() {
    process_.waitForEnd(kEndWaitMs);
    process_.kill();
  }

 private:
  static constexpr int kEndWaitMs = 60'000;

  test::ChildProcess process_;
  int fd_ = -1;
};

// Writes a line to the parent's report pipe (in a child).
inline void reportToParent(const std::string& line) {
  std::string s = line + "\n";
  ssize_t ignored = ::write(ReportingChild::kReportFd, s.data(), s.size());
  (void)ignored;
}

inline double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

}  // namespace qel::bench
