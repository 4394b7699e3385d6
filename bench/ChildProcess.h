#pragma once
// Child processes of the benchmarks: a program started with a pipe on which it reports one line
// back, and what a child reads of itself. No game code: the bare programs use it too.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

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
class Child {
 public:
  static constexpr int kReportFd = 3;

  // Starts program with args; throws when it cannot be started.
  Child(const std::filesystem::path& program, const std::vector<std::string>& args) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], kReportFd);
    std::vector<std::string> all{program.string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    int rc = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (rc != 0) {
      ::close(fds[0]);
      throw std::runtime_error("cannot start " + program.string());
    }
    fd_ = fds[0];
  }
  ~Child() {
    if (fd_ >= 0) ::close(fd_);
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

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
  // Waits for the child to end (it is killed first when kill is set).
  void finish(bool kill = false) {
    if (pid_ <= 0) return;
    if (kill) ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int fd_ = -1;
};

// Writes a line to the parent's report pipe (in a child).
inline void reportToParent(const std::string& line) {
  std::string s = line + "\n";
  ssize_t ignored = ::write(Child::kReportFd, s.data(), s.size());
  (void)ignored;
}

inline double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

}  // namespace qel::bench
