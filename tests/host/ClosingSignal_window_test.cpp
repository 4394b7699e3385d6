// A closing signal (SIGTERM, SIGINT, SIGHUP) ends the client as its window's close does. The
// client runs the real frame loop in a child process (this program again, in a role), with slot 6
// holding kept writes of the account and its password whose cause is gone (a slot that is not
// started: no frame tries them again); sent the signal, it ends through its own exit with status
// 0, the account and the password on the disk. The same signal twice at once is one end; a second
// signal long into an end that is held up ends it at once, however the end began. The client
// program itself ends so too, closed by a signal or by its terminal's close.
#include <GLFW/glfw3.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "host/ClosingSignals.h"
#include "host/HostTestSupport.h"
#include "platform/GameError.h"
#include "platform/RMS.h"
#include "platform/RecordWriter.h"
#include "render/GlWindow.h"
#include "support/ChildProcess.h"
#include "ui/AccountRecords.h"
#include "ui/PassRecord.h"

namespace qel {
namespace {

namespace fs = std::filesystem;

constexpr const char* kList = "Một:127.0.0.1:14444:0:0";
// The slot whose writes are kept.
constexpr int kKeptSlot = QEL::kSlots;

// The client: started with a folder as its argument, it keeps slot 6's writes, runs frames, says
// so by the file "running" in the folder and runs the frame loop until the process ends. The end's
// write of the account makes the file "ending" there and, when the file "hold" is there, then
// waits a minute. With the file "end-by" there, the client begins its end itself right after
// "running": by its window's close ("window") or by the exit dialog's yes ("dialog").
constexpr const char* kClient = "closing-signal-client";

// Its body; a failure gives a status of its own (it never returns otherwise).
int runClient(const fs::path& folder) {
  takeProcessSignals();
  test::ListServer server{kList};
  QEL::WindowConfig config = QEL::launcherConfig();
  config.swapInterval = 0;
  QEL app(config);
  app.create();
  {
    SlotScope scope(QEL::slot(kKeptSlot));
    test::refuseRecordWrites(true);
    AccountRecords::save("u", "p");
    RMS::flush();
    if (!RMS::keptWriteFailure(AccountRecords::kRecord) ||
        !RMS::keptWriteFailure(PassRecord::kRecord))
      return 3;
    test::refuseRecordWrites(false);
  }
  const bool hold = fs::exists(folder / "hold");
  RecordWriter::setBeforeWrite([folder, hold](const fs::path& file) {
    if (file.filename() != AccountRecords::kRecord || file.parent_path() != RMS::folder(kKeptSlot))
      return;
    test::writeFile(folder / "ending", "");
    if (hold) test::eventually([] { return false; }, 60'000);
  });
  const std::string endBy = test::readFile(folder / "end-by");
  for (int i = 0; i < 3; ++i) app.frame();
  test::writeFile(folder / "running", "");
  if (endBy == "window") glfwSetWindowShouldClose(app.window().handle(), GLFW_TRUE);
  if (endBy == "dialog") {
    SlotScope scope(QEL::slot(1));
    GameCanvas::gI().perform(8885, {});
  }
  app.run();
  return 4;
}

[[maybe_unused]] const test::ChildRole g_client(kClient, [](const std::string& argument) {
  try {
    return runClient(argument);
  } catch (const std::exception& e) {
    printBoundary(kClient, e);
    return 5;
  }
});

// The environment of a client that ends with threads of its slots unjoined, as intended: the
// thread sanitizer's report of threads left at the end is off, every other report stays.
std::string tsanOptions() {
  const char* tsan = std::getenv("TSAN_OPTIONS");
  return std::string(tsan ? tsan : "") + " report_thread_leaks=0";
}

// The closing signals and their names.
struct NamedSignal {
  int signal;
  const char* name;
};
constexpr NamedSignal kClosingSignals[] = {
    {SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}};

std::string askedToClose(const char* signalName) {
  return std::string("Asked to close (") + signalName + "): the client ends";
}

size_t occurrences(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The client started in a home of its own, its output in the folder's files.
class Client {
 public:
  // Starts it, the setup's descriptors and signals given after the folder and the output, and
  // waits until it runs.
  void start(const std::function<void(test::ChildSetup&)>& more = {}) {
    test::ChildSetup setup;
    setup.folder(home.path()).output(1, folder.path() / "out.txt").output(2, errFile());
    if (more) more(setup);
    {
      test::EnvScope env("TSAN_OPTIONS", tsanOptions());
      process = test::startChildRole(kClient, home.path(), folder.str(), &setup);
    }
    ASSERT_TRUE(process.started());
    ASSERT_TRUE(test::eventually([&] { return process.ended() || saidSo("running"); }, 60'000))
        << errors();
    ASSERT_FALSE(process.ended()) << "status " << process.status() << "\n" << errors();
  }
  // Waits for its end, by itself with status 0.
  void expectEndedByItself() {
    ASSERT_TRUE(process.waitForEnd(40'000)) << errors();
    EXPECT_EQ(process.exitCode(), std::optional<int>(0))
        << "ended by signal " << process.endingSignal().value_or(0) << "\n"
        << errors();
  }
  // The account and its password that slot 6 kept, on the disk.
  void expectKeptWritesOnTheDisk() const {
    const fs::path slotFolder = home.slotFolder(kKeptSlot);
    EXPECT_EQ(test::readFile(slotFolder / AccountRecords::kRecord), "u") << errors();
    const std::string key = test::readFile(PassRecord::keyFile());
    ASSERT_EQ(key.size(), PassRecord::kKeySize);
    PassRecord::Key k{};
    std::copy(key.begin(), key.end(), k.begin());
    const std::string record = test::readFile(slotFolder / PassRecord::kRecord);
    std::optional<PassRecord::Sealed> opened =
        PassRecord::open(Bytes(record.begin(), record.end()), k);
    ASSERT_TRUE(opened.has_value()) << errors();
    EXPECT_EQ(opened->account, "u");
    EXPECT_EQ(opened->password, "p");
  }
  bool saidSo(const char* file) const { return fs::exists(folder.path() / file); }
  fs::path errFile() const { return folder.path() / "err.txt"; }
  std::string errors() const { return test::readFile(errFile()); }

  test::TempHome home;
  test::TempDir folder;
  test::ChildProcess process;
};

TEST(ClosingSignalTest,
     AClosingSignalEndsTheClientAsItsWindowsCloseDoesWithTheKeptWritesOnTheDisk) {
  for (const NamedSignal& s : kClosingSignals) {
    SCOPED_TRACE(s.name);
    Client client;
    ASSERT_NO_FATAL_FAILURE(client.start());
    ASSERT_TRUE(client.process.send(s.signal));
    ASSERT_NO_FATAL_FAILURE(client.expectEndedByItself());
    EXPECT_EQ(occurrences(client.errors(), askedToClose(s.name)), 1u) << client.errors();
    client.expectKeptWritesOnTheDisk();
  }
}

// A terminal's close sends SIGHUP twice, the shell's and the kernel's; a second SIGTERM or a
// second interrupt follows a first as closely. Each pair is one request: one end, whole.
TEST(ClosingSignalTest, TheSameSignalTwiceAtOnceIsOneEnd) {
  for (const NamedSignal& s : kClosingSignals) {
    SCOPED_TRACE(s.name);
    Client client;
    ASSERT_NO_FATAL_FAILURE(client.start());
    ASSERT_TRUE(client.process.send(s.signal));
    ASSERT_TRUE(client.process.signalTaken(s.signal, 15'000));
    ASSERT_TRUE(client.process.send(s.signal));
    ASSERT_NO_FATAL_FAILURE(client.expectEndedByItself());
    EXPECT_EQ(occurrences(client.errors(), "Asked to close"), 1u) << client.errors();
    client.expectKeptWritesOnTheDisk();
  }
}

// Started by nohup, SIGHUP is ignored; started as a background job of a script, SIGINT is. The
// client leaves it so: sent that signal it goes on, and a SIGTERM then ends it.
TEST(ClosingSignalTest, ASignalIgnoredAtTheStartStaysIgnored) {
  for (const NamedSignal& s : {NamedSignal{SIGHUP, "SIGHUP"}, NamedSignal{SIGINT, "SIGINT"}}) {
    SCOPED_TRACE(s.name);
    Client client;
    ASSERT_NO_FATAL_FAILURE(
        client.start([&](test::ChildSetup& setup) { setup.ignoring(s.signal); }));
    EXPECT_TRUE(client.process.ignores(s.signal));
    ASSERT_TRUE(client.process.send(s.signal));
    ASSERT_TRUE(client.process.send(SIGTERM));
    ASSERT_NO_FATAL_FAILURE(client.expectEndedByItself());
    EXPECT_EQ(occurrences(client.errors(), askedToClose("SIGTERM")), 1u) << client.errors();
    EXPECT_EQ(occurrences(client.errors(), askedToClose(s.name)), 0u) << client.errors();
    client.expectKeptWritesOnTheDisk();
  }
}

// An end held up (here at the account's write) is left by a closing signal that comes well after
// the end's start, by the signal itself, whether a signal, the window's close or the exit dialog
// began the end.
TEST(ClosingSignalTest, AClosingSignalLongIntoAHeldUpEndEndsItAtOnce) {
  const struct {
    const char* what;
    const char* endBy;  // the file "end-by", none for a SIGTERM
  } cases[] = {
      {"a SIGTERM", nullptr},
      {"the window's close", "window"},
      {"the exit dialog", "dialog"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    Client client;
    test::writeFile(client.folder.path() / "hold", "");
    if (k.endBy) test::writeFile(client.folder.path() / "end-by", k.endBy);
    ASSERT_NO_FATAL_FAILURE(client.start());
    if (!k.endBy) {
      ASSERT_TRUE(client.process.send(SIGTERM));
    }
    ASSERT_TRUE(
        test::eventually([&] { return client.process.ended() || client.saidSo("ending"); }, 30'000))
        << client.errors();
    ASSERT_FALSE(client.process.ended()) << "status " << client.process.status() << "\n"
                                         << client.errors();
    std::this_thread::sleep_for(std::chrono::milliseconds(kSameRequestMs + 1000));
    ASSERT_TRUE(client.process.send(SIGTERM));
    ASSERT_TRUE(client.process.waitForEnd(15'000)) << "the end held the signal\n"
                                                   << client.errors();
    EXPECT_EQ(client.process.endingSignal(), std::optional<int>(SIGTERM)) << client.errors();
  }
}

// A pipe whose reader has ended: its write end, for a child's standard error.
class DeadPipe {
 public:
  DeadPipe() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return;
    ::close(ends[0]);
    writeEnd_ = ends[1];
  }
  ~DeadPipe() {
    if (writeEnd_ >= 0) ::close(writeEnd_);
  }
  DeadPipe(const DeadPipe&) = delete;
  DeadPipe& operator=(const DeadPipe&) = delete;
  int writeEnd() const { return writeEnd_; }

 private:
  int writeEnd_ = -1;
};

// Standard error piped to a program that has ended (a pager, `tee` whose terminal is gone): the
// end's first line fails to be written, and the end goes on.
TEST(ClosingSignalTest, AStandardErrorWhoseReaderEndedLeavesTheEndWhole) {
  DeadPipe deadPipe;
  ASSERT_GE(deadPipe.writeEnd(), 0);
  Client client;
  ASSERT_NO_FATAL_FAILURE(
      client.start([&](test::ChildSetup& setup) { setup.copy(deadPipe.writeEnd(), 2); }));
  ASSERT_TRUE(client.process.send(SIGTERM));
  ASSERT_NO_FATAL_FAILURE(client.expectEndedByItself());
  client.expectKeptWritesOnTheDisk();
}

// A pseudo-terminal, as a terminal window holds one: the master side here, the slave's path for
// a child to open.
class PseudoTerminal {
 public:
  PseudoTerminal() : master_(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC)) {
    char name[128];
    if (master_ >= 0 && ::grantpt(master_) == 0 && ::unlockpt(master_) == 0 &&
        ::ptsname_r(master_, name, sizeof name) == 0)
      slave_ = name;
  }
  ~PseudoTerminal() { close(); }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;
  bool opened() const { return !slave_.empty(); }
  const std::string& slave() const { return slave_; }
  // The terminal window closes: the kernel hangs the terminal up, which sends SIGHUP to the
  // session that it controls.
  void close() {
    if (master_ >= 0) ::close(master_);
    master_ = -1;
  }

 private:
  int master_;
  std::string slave_;
};

// The client program itself, in a home of its own that holds the password key, with its server
// list served here, its standard error in a file of the home.
class Program {
 public:
  Program() {
    PassRecord::forgetKeyForTests();
    PassRecord::userKey(true);
    PassRecord::forgetKeyForTests();
    key = test::readFile(PassRecord::keyFile());
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Starts it, the setup's session and descriptors given after the folder and the output, and
  // waits until its first slot asks for the server list (its key read by then).
  void start(const std::function<void(test::ChildSetup&)>& more = {}) {
    const fs::path program = test::clientProgram();
    ASSERT_TRUE(fs::exists(program)) << program;
    test::ChildSetup setup;
    setup.folder(home.path()).output(1, home.path() / "out.txt").output(2, errFile());
    if (more) more(setup);
    std::vector<std::string> env = test::environmentWithout(
        {"GTEST_", "QEL_TEST_CHILD_", "HOME=", "XDG_CACHE_HOME=", "TSAN_OPTIONS="});
    env.push_back("HOME=" + home.path().string());
    env.push_back("TSAN_OPTIONS=" + tsanOptions());
    process = test::ChildProcess(program, {}, &setup, &env);
    ASSERT_TRUE(process.started());
    ASSERT_TRUE(test::eventually([&] { return process.ended() || server.requests() > 0; }, 60'000))
        << errors();
    ASSERT_FALSE(process.ended()) << "status " << process.status() << "\n" << errors();
  }
  fs::path errFile() const { return home.path() / "err.txt"; }
  std::string errors() const { return test::readFile(errFile()); }

  test::TempHome home;
  test::ListServer server{kList};
  std::string key;  // the key file's content
  test::ChildProcess process;
};

// The program ends through its own exit however it is asked to close: its main takes the
// closing signals, and SIGPIPE. The key file removed while it ran is back in its place.
TEST(ClientProgramTest, EndsWithTheKeyInPlaceWhenAskedToClose) {
  enum class Way { sigterm, terminalClosed, deadStandardError };
  const struct {
    const char* what;
    Way way;
  } cases[] = {
      {"a SIGTERM", Way::sigterm},
      {"its terminal's close (the kernel's SIGHUP and the shell's)", Way::terminalClosed},
      {"a SIGTERM, its standard error a pipe whose reader ended", Way::deadStandardError},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    Program client;
    ASSERT_EQ(client.key.size(), PassRecord::kKeySize);
    PseudoTerminal terminal;
    ASSERT_TRUE(terminal.opened());
    DeadPipe deadPipe;
    ASSERT_GE(deadPipe.writeEnd(), 0);
    ASSERT_NO_FATAL_FAILURE(client.start([&](test::ChildSetup& setup) {
      if (k.way == Way::terminalClosed)
        setup.newSession().open(0, terminal.slave(), O_RDWR).open(1, terminal.slave(), O_RDWR);
      if (k.way == Way::deadStandardError) setup.copy(deadPipe.writeEnd(), 2);
    }));
    fs::remove(PassRecord::keyFile());
    if (k.way == Way::terminalClosed) {
      terminal.close();
      ASSERT_TRUE(client.process.signalTaken(SIGHUP, 15'000));
      ASSERT_TRUE(client.process.send(SIGHUP));
    } else {
      ASSERT_TRUE(client.process.send(SIGTERM));
    }
    ASSERT_TRUE(client.process.waitForEnd(40'000)) << client.errors();
    EXPECT_EQ(client.process.exitCode(), std::optional<int>(0))
        << "ended by signal " << client.process.endingSignal().value_or(0) << "\n"
        << client.errors();
    EXPECT_EQ(test::readFile(PassRecord::keyFile()), client.key) << client.errors();
  }
}

}  // namespace
}  // namespace qel
