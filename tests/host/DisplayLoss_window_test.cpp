// The window lost from outside while slot 1 is in the game with its auto-play worker running and
// records still queued for writing: its X connection killed (as a window manager's kill does),
// or the window destroyed by another client (its next request fails). The client ends through
// its own exit, with status 1, its own line, every queued record written whole and no sanitizer
// report. Before the window is destroyed, the client makes and drops a second window (GLFW sets
// handlers of its own meanwhile) and makes a request that fails on no resource of its own: that
// error is printed and the client goes on. The client runs in a child process (this program
// again, with only DisplayLossClient.* chosen); the test takes the child's window and reads what
// it left.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "handlers/WorldWindowTest.h"
#include "platform/RMS.h"
#include "platform/RecordWriter.h"
#include "render/GlWindow.h"
#include "support/ChildProcess.h"

// Last: the X headers define macros that clash with the game's names.
#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3.h>
#include <GLFW/glfw3native.h>
#include <X11/Xlib.h>

namespace qel {
namespace {

// Set in the child: the folder where it reports and writes its output; and, when the window is
// to be destroyed, that the child makes the stray error first.
constexpr const char* kChildFolder = "QEL_DISPLAY_LOSS_CHILD";
constexpr const char* kChildStray = "QEL_DISPLAY_LOSS_STRAY";
constexpr int kRecords = 24;
// A resource id that no client of the test's X server holds.
constexpr unsigned long kNoResource = 0x1ffffff0;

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

// A request of the client's own X connection that fails on a resource no one holds.
void strayError() {
  ::Display* d = glfwGetX11Display();
  ::Window root = 0;
  int x = 0, y = 0;
  unsigned w = 0, h = 0, border = 0, depth = 0;
  XGetGeometry(d, kNoResource, &root, &x, &y, &w, &h, &border, &depth);
  XSync(d, False);
}

// XDestroyWindow of another client: a connection of the test's own.
void destroyWindow(unsigned long window) {
  ::Display* d = XOpenDisplay(nullptr);
  ASSERT_NE(d, nullptr);
  XDestroyWindow(d, window);
  XSync(d, False);
  XCloseDisplay(d);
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
    if (p.filename().string().starts_with("exitTest"))
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
  });
  // The in-game screen started the worker when it came; the records are handed over under the
  // slot lock, as the game's own writes are.
  ASSERT_TRUE(slot1([](GameCanvasState&) {
    for (int i = 0; i < kRecords; ++i) RMS::saveRMS(recordName(i), recordBytes(i));
    return Code::st().isAuto && Code::st().workerThread != nullptr;
  }));
  if (std::getenv(kChildStray)) {
    {
      GlWindow::Options hidden;
      hidden.visible = false;
      hidden.width = hidden.height = 64;
      GlWindow other(hidden);
    }
    app->window().makeCurrent();
    strayError();
  }
  // Written whole, then named: the test reads it once it has its name.
  std::ofstream(folder / "ready.part") << home.path().string() << "\n"
                                       << glfwGetX11Window(app->window().handle()) << "\n";
  std::filesystem::rename(folder / "ready.part", folder / "ready");
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (std::chrono::steady_clock::now() < end) app->frame();
  ADD_FAILURE() << "the window was never closed";
}

// How the test takes the child's window.
enum class Loss { killed, destroyed };

// The test's side: runs the client, takes its window once it is in the game, and checks how it
// ended.
void loseTheWindow(Loss loss) {
  if (std::getenv(kChildFolder)) GTEST_SKIP() << "inside the client's process";
  test::TempDir folder;
  const std::string out = (folder.path() / "out.txt").string();
  const std::string err = (folder.path() / "err.txt").string();
  std::vector<std::string> env = test::environmentWithout({"TSAN_OPTIONS="});
  env.push_back(std::string(kChildFolder) + "=" + folder.path().string());
  if (loss == Loss::destroyed) env.push_back(std::string(kChildStray) + "=1");
  // The client ends with its threads still running, as intended: the thread sanitizer's report
  // of threads left at exit is off in the child, every other report stays.
  const char* tsan = std::getenv("TSAN_OPTIONS");
  env.push_back(std::string("TSAN_OPTIONS=") + (tsan ? tsan : "") + " report_thread_leaks=0");
  test::ChildSetup setup;
  setup.output(1, out).output(2, err);
  test::ChildProcess client("/proc/self/exe", {"--gtest_filter=DisplayLossClient.*"}, &setup, &env);
  ASSERT_TRUE(client.started());

  const bool ready = test::eventually(
      [&] { return client.ended() || std::filesystem::exists(folder.path() / "ready"); }, 300'000);
  if (!ready || client.ended()) {
    client.kill();
    FAIL() << "the client did not get into the game\n"
           << test::readFile(out) << test::readFile(err);
  }
  std::string home, window;
  {
    std::ifstream said(folder.path() / "ready");
    std::getline(said, home);
    std::getline(said, window);
  }
  if (window.empty()) {
    client.kill();
    FAIL() << "no window of the client";
  }
  if (loss == Loss::killed)
    DisplayLossClient::shell("xdotool windowkill " + window);
  else
    destroyWindow(std::stoul(window));
  if (!test::eventually([&] { return client.ended(); }, 120'000)) {
    client.kill();
    FAIL() << "the client went on without its window\n" << test::readFile(err);
  }

  const int status = client.status();
  const std::string errors = test::readFile(err);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << "\n" << errors;
  EXPECT_EQ(WEXITSTATUS(status), 1) << errors;
  if (loss == Loss::killed) {
    EXPECT_NE(errors.find("display connection is lost"), std::string::npos) << errors;
  } else {
    EXPECT_NE(errors.find("The window is gone"), std::string::npos) << errors;
    EXPECT_NE(errors.find("X error (BadDrawable"), std::string::npos) << errors;
    EXPECT_NE(errors.find("the client goes on"), std::string::npos) << errors;
  }
  // Reports of the sanitizers, and Xlib's own endings.
  for (const char* report :
       {"Sanitizer", "runtime error", "XIO", "X connection to", "X Error of failed request"})
    EXPECT_EQ(errors.find(report), std::string::npos) << errors;
  for (int i = 0; i < kRecords; ++i) {
    const std::string s =
        test::readFile(std::filesystem::path(home) / "Qel" / "game1" / recordName(i));
    const Bytes want = recordBytes(i);
    EXPECT_EQ(s, std::string(want.begin(), want.end())) << recordName(i);
  }
  std::error_code ec;
  std::filesystem::remove_all(home, ec);
}

TEST(DisplayLoss, AWindowClosedFromOutsideEndsTheClientWithItsRecordsWritten) {
  loseTheWindow(Loss::killed);
}

TEST(DisplayLoss, AWindowDestroyedByAnotherClientEndsTheClientWithItsRecordsWritten) {
  loseTheWindow(Loss::destroyed);
}

}  // namespace
}  // namespace qel
