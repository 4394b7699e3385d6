// The window closed from outside (its X connection killed, as a window manager's kill does)
// while slot 1 is in the game with its auto-play worker running and records still queued for
// writing: the client ends through its own exit, with status 1, every queued record written
// whole and no sanitizer report. The client runs in a child process (this program again, with
// only DisplayLossClient.* chosen); the test kills the child's window and reads what it left.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "handlers/WorldWindowTest.h"
#include "platform/RMS.h"
#include "platform/RecordWriter.h"

namespace qel {
namespace {

// Set in the child: the folder where it reports and writes its output.
constexpr const char* kChildFolder = "QEL_DISPLAY_LOSS_CHILD";
constexpr int kRecords = 24;

std::string recordName(int i) {
  return "exitTest" + std::to_string(i);
}
// A record of 8 KB whose every byte tells its record and place.
Bytes recordBytes(int i) {
  Bytes b(8192);
  for (size_t k = 0; k < b.size(); ++k)
    b[k] = static_cast<int8_t>((k * 7 + static_cast<size_t>(i)) & 0x7f);
  return b;
}

// The client's side: in the game with the worker running, the records handed to the writer
// (which takes a tenth of a second over each, so that most still wait when the window goes),
// then frames until the process ends.
class DisplayLossClient : public test::WorldWindowTest {
 public:
  using ClientWindowTest::shell;

 protected:
  void SetUp() override {
    if (!std::getenv(kChildFolder)) GTEST_SKIP() << "the client's side of DisplayLoss";
    oneCharacterRoad(entryAt("Làng", 120));
    WorldWindowTest::SetUp();
    storeWorldRecords(1);
  }
  void TearDown() override {
    if (IsSkipped()) return;
    WorldWindowTest::TearDown();
  }
};

TEST_F(DisplayLossClient, RunsUntilTheWindowIsGone) {
  const std::filesystem::path folder = std::getenv(kChildFolder);
  ASSERT_TRUE(enterGame()) << peer->dump();
  RecordWriter::setBeforeWrite([](const std::filesystem::path& p) {
    if (p.filename().string().rfind("exitTest", 0) == 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
  });
  // The in-game screen started the worker when it came; the records are handed over under the
  // slot lock, as the game's own writes are.
  ASSERT_TRUE(slot1([](GameCanvasState&) {
    for (int i = 0; i < kRecords; ++i) RMS::saveRMS(recordName(i), recordBytes(i));
    return Code::st().isAuto && Code::st().workerThread != nullptr;
  }));
  std::ofstream(folder / "ready") << home.path().string() << "\n";
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (std::chrono::steady_clock::now() < end) app->frame();
  ADD_FAILURE() << "the window was never closed";
}

// The test's side.
TEST(DisplayLoss, AWindowClosedFromOutsideEndsTheClientWithItsRecordsWritten) {
  if (std::getenv(kChildFolder)) GTEST_SKIP() << "inside the client's process";
  test::TempDir folder;
  const std::string out = (folder.path() / "out.txt").string();
  const std::string err = (folder.path() / "err.txt").string();
  std::string program = "/proc/self/exe", filter = "--gtest_filter=DisplayLossClient.*";
  char* argv[] = {program.data(), filter.data(), nullptr};
  ::setenv(kChildFolder, folder.path().c_str(), 1);
  // The client ends with its threads still running, as intended: the thread sanitizer's report
  // of threads left at exit is off in the child, every other report stays.
  const char* tsan = std::getenv("TSAN_OPTIONS");
  const std::string tsanBefore = tsan ? tsan : "";
  ::setenv("TSAN_OPTIONS", (tsanBefore + " report_thread_leaks=0").c_str(), 1);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::unsetenv(kChildFolder);
  if (tsan)
    ::setenv("TSAN_OPTIONS", tsanBefore.c_str(), 1);
  else
    ::unsetenv("TSAN_OPTIONS");
  ASSERT_EQ(spawned, 0);

  int status = 0;
  bool ended = false;
  auto exited = [&] {
    if (!ended && ::waitpid(pid, &status, WNOHANG) == pid) ended = true;
    return ended;
  };
  auto stop = [&] {
    if (exited()) return;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
  };
  const bool ready = test::eventually(
      [&] { return exited() || std::filesystem::exists(folder.path() / "ready"); }, 300'000);
  if (!ready || ended) {
    stop();
    FAIL() << "the client did not get into the game\n"
           << test::readFile(out) << test::readFile(err);
  }
  std::istringstream ids(DisplayLossClient::shell("xdotool search --pid " + std::to_string(pid) +
                                                  " --name '^217r2$'"));
  std::string window;
  ids >> window;
  if (window.empty()) {
    stop();
    FAIL() << "no window of the client";
  }
  DisplayLossClient::shell("xdotool windowkill " + window);
  if (!test::eventually(exited, 120'000)) {
    stop();
    FAIL() << "the client went on without its window\n" << test::readFile(err);
  }

  const std::string errors = test::readFile(err);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << "\n" << errors;
  EXPECT_EQ(WEXITSTATUS(status), 1) << errors;
  EXPECT_NE(errors.find("display connection is lost"), std::string::npos) << errors;
  // Reports of the sanitizers, and Xlib's own ending.
  for (const char* report : {"Sanitizer", "runtime error", "XIO", "X connection to"})
    EXPECT_EQ(errors.find(report), std::string::npos) << errors;
  std::string home;
  std::getline(std::ifstream(folder.path() / "ready"), home);
  for (int i = 0; i < kRecords; ++i) {
    const std::string s =
        test::readFile(std::filesystem::path(home) / "Qel" / "game1" / recordName(i));
    const Bytes want = recordBytes(i);
    EXPECT_EQ(s, std::string(want.begin(), want.end())) << recordName(i);
  }
  std::error_code ec;
  std::filesystem::remove_all(home, ec);
}

}  // namespace
}  // namespace qel
