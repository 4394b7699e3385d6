#pragma once
// Child processes of the tests and the benchmarks: a program started with posix_spawn, whose end
// is waited for within a bound, and which is killed when it still runs at its owner's end. No
// test framework and no game code here (the benchmarks take it too), but for the child roles
// declared at the end, whose work is in ChildProcess.cpp.
//
// Tests that need a second process start their own test program again, as a child running the
// current test alone in a role (a ChildRole of that program): before any test the child sets its
// home, runs the role's body and ends with its status.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace qel::test {

// The descriptors, the folder, the session and the ignored signals a child starts with.
class ChildSetup {
 public:
  ChildSetup() {
    posix_spawn_file_actions_init(&actions_);
    posix_spawnattr_init(&attributes_);
  }
  ~ChildSetup() {
    posix_spawnattr_destroy(&attributes_);
    posix_spawn_file_actions_destroy(&actions_);
  }
  ChildSetup(const ChildSetup&) = delete;
  ChildSetup& operator=(const ChildSetup&) = delete;

  // fd opened on the file with the flags (a file it creates is owner-only).
  ChildSetup& open(int fd, const std::filesystem::path& file, int flags) {
    posix_spawn_file_actions_addopen(&actions_, fd, file.c_str(), flags, 0600);
    return *this;
  }
  // fd written to the file, made or emptied.
  ChildSetup& output(int fd, const std::filesystem::path& file) {
    return open(fd, file, O_WRONLY | O_CREAT | O_TRUNC);
  }
  // fd `to` a copy of this process's `from`.
  ChildSetup& copy(int from, int to) {
    posix_spawn_file_actions_adddup2(&actions_, from, to);
    return *this;
  }
  ChildSetup& folder(const std::filesystem::path& dir) {
    posix_spawn_file_actions_addchdir_np(&actions_, dir.c_str());
    return *this;
  }
  // The child leads a session of its own (setsid), made before its descriptors are opened: the
  // first terminal it opens becomes its controlling terminal.
  ChildSetup& newSession() {
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSID);
    return *this;
  }
  // The child starts with the signal ignored, as one started by nohup or as a background job of
  // a script (an ignored signal stays ignored across exec): this process ignores it while it
  // starts the child.
  ChildSetup& ignoring(int signal) {
    ignored_.push_back(signal);
    return *this;
  }
  const posix_spawn_file_actions_t* actions() const { return &actions_; }
  const posix_spawnattr_t* attributes() const { return &attributes_; }
  const std::vector<int>& ignored() const { return ignored_; }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attributes_;
  std::vector<int> ignored_;
};

// Ignores the signals in this process while it lives; their actions are put back at its end.
class SignalsIgnored {
 public:
  explicit SignalsIgnored(const std::vector<int>& signals) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (int signal : signals) {
      struct sigaction old {};
      if (::sigaction(signal, &ignore, &old) == 0) saved_.emplace_back(signal, old);
    }
  }
  ~SignalsIgnored() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
      ::sigaction(it->first, &it->second, nullptr);
  }
  SignalsIgnored(const SignalsIgnored&) = delete;
  SignalsIgnored& operator=(const SignalsIgnored&) = delete;

 private:
  std::vector<std::pair<int, struct sigaction>> saved_;
};

// This process's environment (name=value texts) without the variables whose text starts with
// one of the prefixes.
inline std::vector<std::string> environmentWithout(
    std::initializer_list<std::string_view> prefixes) {
  std::vector<std::string> out;
  for (char** e = environ; *e; ++e) {
    const std::string_view v(*e);
    bool dropped = false;
    for (std::string_view p : prefixes) dropped = dropped || v.starts_with(p);
    if (!dropped) out.emplace_back(v);
  }
  return out;
}

// A child process; killed and reaped when it still runs at the end of this object.
class ChildProcess {
 public:
  // Starts program with the arguments that follow its name, in the environment given (name=value
  // texts; this process's when none) and with the setup's descriptors. started() tells whether it
  // could be started.
  ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& args = {},
               const ChildSetup* setup = nullptr,
               const std::vector<std::string>* environment = nullptr) {
    std::vector<std::string> all{program.string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = environment ? *environment : std::vector<std::string>{};
    std::vector<char*> envp;
    for (std::string& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    SignalsIgnored ignored(setup ? setup->ignored() : std::vector<int>{});
    if (posix_spawn(&pid_, program.c_str(), setup ? setup->actions() : nullptr,
                    setup ? setup->attributes() : nullptr, argv.data(),
                    environment ? envp.data() : environ) != 0)
      pid_ = -1;
  }
  // None started.
  ChildProcess() = default;
  ChildProcess(ChildProcess&& other) noexcept { *this = std::move(other); }
  // Takes the other's child (this one's own is killed first).
  ChildProcess& operator=(ChildProcess&& other) noexcept {
    if (this == &other) return *this;
    kill();
    pid_ = std::exchange(other.pid_, -1);
    status_ = other.status_;
    ended_ = other.ended_;
    return *this;
  }
  ~ChildProcess() { kill(); }

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

  // Whether it has ended, without waiting; its wait status is then status().
  bool ended() {
    if (!ended_ && started() && ::waitpid(pid_, &status_, WNOHANG) == pid_) ended_ = true;
    return ended_;
  }
  // Waits at most waitMs for its end; whether it ended.
  bool waitForEnd(int waitMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (!ended() && started() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return ended();
  }
  // Sends it the signal unless it has ended; whether it was sent or it had ended.
  bool send(int signal) { return ended() || ::kill(pid_, signal) == 0; }
  // Waits at most waitMs until no signal of the kind sent to the whole process waits for it to
  // be taken (a handler runs, or its action is done) or the process ends; whether none waits.
  // /proc tells.
  bool signalTaken(int signal, int waitMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (!ended() && inSignalSet("ShdPnd:", signal) &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return ended() || !inSignalSet("ShdPnd:", signal);
  }
  // Whether its action for the signal is to ignore it.
  bool ignores(int signal) const { return inSignalSet("SigIgn:", signal); }
  // When it still runs: sends it the signal and waits at most waitMs for its end, then kills it.
  void stop(int signal, int waitMs) {
    if (!started() || ended()) return;
    ::kill(pid_, signal);
    if (!waitForEnd(waitMs)) kill();
  }
  // When it still runs: kills it and reaps it.
  void kill() {
    if (!started() || ended()) return;
    ::kill(pid_, SIGKILL);
    if (::waitpid(pid_, &status_, 0) == pid_) ended_ = true;
  }
  // The wait status, once it ended.
  int status() const { return status_; }
  // Its exit status once it ended by itself; none while it runs, when it never started or when a
  // signal ended it.
  std::optional<int> exitCode() const {
    if (!ended_ || !WIFEXITED(status_)) return std::nullopt;
    return WEXITSTATUS(status_);
  }
  // The signal that ended it; none while it runs, when it never started or when it ended by
  // itself.
  std::optional<int> endingSignal() const {
    if (!ended_ || !WIFSIGNALED(status_)) return std::nullopt;
    return WTERMSIG(status_);
  }

 private:
  // Whether the signal is in a set of its /proc status (the field "ShdPnd:", the signals sent to
  // the process that wait; "SigIgn:", those it ignores); a process that is gone has none.
  bool inSignalSet(std::string_view field, int signal) const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    for (std::string line; std::getline(status, line);)
      if (line.starts_with(field))
        return (std::stoull(line.substr(field.size()), nullptr, 16) >> (signal - 1)) & 1;
    return false;
  }

  pid_t pid_ = -1;
  int status_ = 0;
  bool ended_ = false;
};

// A part this test program plays when it is started as a child: registered by a namespace-scope
// object of its test file, under a name no other role of the program takes.
class ChildRole {
 public:
  // Runs in the child before any test, with the argument it was started with; returns the
  // child's exit status.
  using Body = std::function<int(const std::string& argument)>;
  // When the child ends: at once with its body's status, or, when the body returns 0, after the
  // current test, with its outcome (0 when it passed, 1 otherwise; any other status of the body
  // ends the child at once).
  enum class End { afterBody, afterTest };

  // A second role of the same name ends the program at its start.
  ChildRole(std::string_view name, Body body, End end = End::afterBody);
  ChildRole(const ChildRole&) = delete;
  ChildRole& operator=(const ChildRole&) = delete;
};

// The exit status of a child started in a role that its program does not have.
inline constexpr int kUnknownChildRole = 2;

// Starts the current test alone again, as a child in the role with the argument and the setup's
// descriptors; its game home is the folder, unless that is empty. The parent's GTEST_ variables
// are left out, so that a shard's variables do not leave it in no shard.
ChildProcess startChildRole(std::string_view role, const std::filesystem::path& home,
                            std::string_view argument = {}, const ChildSetup* setup = nullptr);

}  // namespace qel::test
