// The client in a real window (run under xvfb-run): the executable with a temporary home, and the
// application object frame by frame.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "autoplay/Code.h"
#include "host/HostTestSupport.h"
#include "host/SplashScr.h"
#include "host/TextInput.h"
#include "net/SendQueue.h"
#include "net/service_golden.h"
#include "platform/Clock.h"
#include "platform/FirstFrame.h"
#include "platform/Log.h"
#include "platform/RMS.h"
#include "render/Gl.h"
#include "render/GlWindow.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "support/ChildProcess.h"
#include "support/SteppedWall.h"
#include "ui/TypeClientScr.h"

namespace qel {
namespace {

const char* kList = "Một:127.0.0.1:14444:0:0,Two:127.0.0.1:14445:1:1";

std::string run(const std::string& command) {
  std::string out;
  FILE* p = ::popen(command.c_str(), "r");
  if (!p) return out;
  std::array<char, 256> buf;
  while (size_t n = std::fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
  ::pclose(p);
  return out;
}

// The size of the one window titled exactly "217r2", as the window system reports it; empty
// when there is none within the time.
std::string windowGeometry(int timeoutSeconds) {
  std::string ids = run("timeout " + std::to_string(timeoutSeconds) +
                        " xdotool search --sync --name '^217r2$' 2>/dev/null");
  std::istringstream in(ids);
  std::string id;
  if (!(in >> id)) return {};
  std::smatch m;
  std::string geometry = run("xdotool getwindowgeometry " + id);
  if (!std::regex_search(geometry, m, std::regex("Geometry: ([0-9]+x[0-9]+)"))) return {};
  return m[1];
}

Bytes readBytes(const std::filesystem::path& p) {
  std::string s = test::readFile(p);
  return Bytes(s.begin(), s.end());
}

// The client program started in a temporary home and working directory; stopped at the end
// (asked to end, and killed when it has not in kStopWaitMs).
class ClientProcess {
 public:
  static constexpr int kStopWaitMs = 30'000;

  ClientProcess(const std::filesystem::path& home, const std::string& listUrl)
      : out_(home / "stdout.txt") {
    std::vector<std::string> env = test::environmentWithout({"HOME=", GameMidlet::kUrlVariable});
    env.push_back("HOME=" + home.string());
    env.push_back(std::string(GameMidlet::kUrlVariable) + "=" + listUrl);
    test::ChildSetup setup;
    setup.folder(home).output(1, out_);
    process_ = test::ChildProcess(test::clientProgram(), {}, &setup, &env);
  }
  ~ClientProcess() { process_.stop(SIGTERM, kStopWaitMs); }
  std::string out() const { return test::readFile(out_); }

 private:
  std::filesystem::path out_;
  test::ChildProcess process_;
};

TEST(ClientProgramTest, OpensItsWindowPrintsTheAgentAndStoresTheFetchedList) {
  struct Case {
    std::optional<std::string> screenConfig;
    std::string geometry;
  } cases[] = {{std::nullopt, "1024x600"}, {"1\n", "600x700"}, {"0", "1024x600"}};
  for (const Case& k : cases) {
    test::TempDir home;
    if (k.screenConfig) std::ofstream(home.path() / "screenConfig.txt") << *k.screenConfig;
    test::TestHttpServer server(
        [](const test::HttpRequest&) { return test::TestHttpServer::response(200, kList); });
    ClientProcess client(home.path(), server.url("/servers"));
    EXPECT_EQ(windowGeometry(20), k.geometry);
    std::filesystem::path record = home.path() / "Qel" / "game1" / "XQlink";
    ASSERT_TRUE(test::eventually(
        [&] { return client.out().find("AGENT: 0, PROVIDER: 0\n") != std::string::npos; }, 20'000));
    ASSERT_TRUE(test::eventually([&] { return server.requestCount() >= 2; }, 20'000));
    ASSERT_TRUE(test::eventually([&] { return std::filesystem::exists(record); }, 20'000));
    EXPECT_EQ(readBytes(record), GameMidlet::encodeRecord(*GameMidlet::parse(kList)));
  }
}

// The application object driven frame by frame in this process.
class ShellWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::keepWindowSystemLoaded();
    QEL::resetForTests();
    QEL::WindowConfig config = QEL::launcherConfig();
    config.swapInterval = 0;
    app = std::make_unique<QEL>(config);
  }
  void TearDown() override {
    app.reset();
    QEL::resetForTests();
    Graphics::clearCache();
    Image::clearCachesForTests();
  }
  // The colour of a window pixel (0xRRGGBB) after a frame.
  uint32_t pixel(int x, int y) {
    glFinish();
    return app->window().pixel(x, y) >> 8;
  }

  test::TempHome home;
  test::CwdScope cwd{home.path()};
  test::ListServer server{kList};
  std::unique_ptr<QEL> app;
};

TEST_F(ShellWindowTest, CreateStartsSlotOneAndTheSplashHandsOver) {
  LogCapture log;
  GLFWwindow* w = app->window().handle();
  app->create();
  EXPECT_EQ(QEL::instance, app.get());
  EXPECT_EQ(app->window().width(), 1024);
  EXPECT_EQ(app->window().height(), 600);
  EXPECT_EQ(glfwGetWindowAttrib(w, GLFW_RESIZABLE), GLFW_FALSE);
  EXPECT_EQ(windowGeometry(5), "1024x600");
  EXPECT_EQ(QEL::zoomLevel(), 2);
  EXPECT_EQ(QEL::WIDTH(), 1024);
  EXPECT_EQ(QEL::HEIGHT(), 600);
  EXPECT_EQ(QEL::shownSlot(), 1);
  EXPECT_TRUE(log.outHas("AGENT: 0, PROVIDER: 0\n"));
  ASSERT_TRUE(test::listFetched(1));
  EXPECT_EQ(server.requests(), 2);
  RMS::flush();  // the start hands its record writes over
  EXPECT_EQ(readBytes(home.slotFolder(1) / "XQlink"),
            GameMidlet::encodeRecord(*GameMidlet::parse(kList)));

  test::inSlot(1, [](GameCanvasState& c) {
    EXPECT_NE(std::dynamic_pointer_cast<SplashScr>(c.currentScreen), nullptr);
  });
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(app->frame());
  test::inSlot(1, [](GameCanvasState& c) {
    EXPECT_NE(std::dynamic_pointer_cast<SplashScr>(c.currentScreen), nullptr);
  });
  EXPECT_TRUE(app->frame());
  // Loading the list chose its first server, which stored the language: server selection, where
  // the first run of slot 1 asks for the client variant first.
  test::inSlot(1, [](GameCanvasState& c) {
    EXPECT_NE(std::dynamic_pointer_cast<TypeClientScr>(c.currentScreen), nullptr);
  });
  EXPECT_EQ(test::gameTickOf(1), 7);
}

TEST_F(ShellWindowTest, SlotThreeStartsWhileSlotOneKeepsUpdating) {
  app->create();
  ASSERT_TRUE(test::listFetched(1));
  app->frame();
  LogCapture log;
  QEL::doitab(3);
  EXPECT_EQ(QEL::shownSlot(), 3);
  ASSERT_TRUE(test::listFetched(3));
  EXPECT_EQ(server.requests(), 4);
  EXPECT_TRUE(log.outHas("AGENT: 0, PROVIDER: 0"));
  app->frame();
  app->frame();
  EXPECT_EQ(test::gameTickOf(1), 3);
  EXPECT_EQ(test::gameTickOf(3), 2);
  EXPECT_EQ(QEL::slotIfMade(2), nullptr);

  LogCapture again;
  QEL::doitab(1);
  app->frame();
  EXPECT_EQ(QEL::shownSlot(), 1);
  EXPECT_EQ(server.requests(), 4);
  EXPECT_FALSE(again.outHas("AGENT"));
  EXPECT_EQ(test::gameTickOf(3), 3);
}

TEST_F(ShellWindowTest, WithNoSlotShownAFrameIsOneColourAndUpdatesNothing) {
  app->create();
  app->frame();
  QEL::setShownSlot(0);  // as after a failed start of slot 1
  int ticks = test::gameTickOf(1);
  app->render();
  // 0xffbf00 at alpha 0xbf over transparent black.
  uint32_t c = pixel(500, 300);
  EXPECT_NEAR(static_cast<int>((c >> 16) & 0xff), 0xbf, 2);
  EXPECT_NEAR(static_cast<int>((c >> 8) & 0xff), 0x8f, 2);
  EXPECT_EQ(c & 0xff, 0u);
  EXPECT_EQ(test::gameTickOf(1), ticks);
}

// The first frame of a process is shown before its pacing sleep: on a clock that does not move,
// the window shows it while the frame still sleeps. Exits 0, or 1 when it was not shown within
// five seconds of real time.
[[noreturn]] void firstFrameShownBeforeItsSleep(QEL& app) {
  ManualClockScope clock;
  app.create();
  std::atomic<bool> ended{false};
  bool shownInTime = false;
  std::thread watcher([&] {
    const auto t0 = std::chrono::steady_clock::now();
    FirstFrame::wait(5'000);
    shownInTime = std::chrono::steady_clock::now() - t0 < std::chrono::seconds(5);
    // Then the frame's sleep ends.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!ended && std::chrono::steady_clock::now() < end) {
      clock->advance(10);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  });
  app.frame();
  ended = true;
  watcher.join();
  std::_Exit(shownInTime ? 0 : 1);
}

TEST_F(ShellWindowTest, TheFirstFrameIsShownBeforeItsPacingSleep) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(firstFrameShownBeforeItsSleep(*app), ::testing::ExitedWithCode(0), "");
}

// A screen whose update takes 12 ms of the manual clock: the frame's drawing.
class TwelveMillisecondScreen : public mScreen {
 public:
  explicit TwelveMillisecondScreen(ManualClock& clock) : clock_(clock) {}
  void update() override { clock_.advance(12); }

 private:
  ManualClock& clock_;
};

// Runs one frame on this, the window thread, while another thread moves the manual clock on from
// the frame's first sleep until the frame returns; the sleeps this thread asked for in it.
std::vector<int64_t> frameSleeps(QEL& app, ManualClock& clock, const test::SteppedWall& wall) {
  const std::thread::id window = std::this_thread::get_id();
  const size_t before = wall.sleepsOf(window).size();
  std::atomic<bool> ended{false};
  std::thread mover([&] {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!ended && wall.sleepsOf(window).size() == before &&
           std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    while (!ended && std::chrono::steady_clock::now() < end) {
      clock.advance(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  app.frame();
  ended = true;
  mover.join();
  const std::vector<int64_t> all = wall.sleepsOf(window);
  return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
}

// A frame's pacing counts from the frame's own start on the monotonic clock: with the wall clock
// an hour behind or ahead, a frame that draws for 12 ms of a 30 ms frame time sleeps 18 ms. Exits
// 0, or 1 (the sleeps on the error output) when a frame slept otherwise.
[[noreturn]] void framesPacedAcrossStepsOfTheWallClock(QEL& app) {
  ManualClockScope clock;
  test::SteppedWall wall(clock.clock());
  app.create();
  frameSleeps(app, clock.clock(), wall);  // the first frame, shown before its sleep
  test::inSlot(1, [&](GameCanvasState& c) {
    Code::st().aSPgameValue = 30;
    c.currentScreen = std::make_shared<TwelveMillisecondScreen>(clock.clock());
  });
  bool paced = true;
  int64_t offset = 0;
  for (int64_t to : {-3'600'000, +3'600'000}) {
    wall.step(to - offset);
    offset = to;
    const std::vector<int64_t> sleeps = frameSleeps(app, clock.clock(), wall);
    if (sleeps.empty() || sleeps[0] != 18) {
      paced = false;
      std::fprintf(stderr,
                   "with the wall clock %lld ms off, the frame slept:", static_cast<long long>(to));
      for (int64_t ms : sleeps) std::fprintf(stderr, " %lld", static_cast<long long>(ms));
      std::fprintf(stderr, "\n");
    }
  }
  std::fflush(stderr);
  std::_Exit(paced ? 0 : 1);
}

TEST_F(ShellWindowTest, AFrameWithTheWallClockSteppedSleepsWhatItsDrawingLeaves) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(framesPacedAcrossStepsOfTheWallClock(*app), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace qel

namespace qel {
namespace {

class TypedField : public TextInputTarget {
 public:
  void typed(char32_t cp) override { text.push_back(cp); }
  std::u32string text;
};

TEST_F(ShellWindowTest, KeysOfTheWindowArriveAsGameCodesAndTypedCharactersOnce) {
  app->create();
  app->frame();
  auto screen = std::make_shared<test::CountingScreen>();
  auto field = std::make_shared<TypedField>();
  test::inSlot(1, [&](GameCanvasState& c) {
    c.currentScreen = screen;
    GameCanvas::setTextInput(field);
  });
  std::string id = run("xdotool search --name '^217r2$' | head -1");
  ASSERT_FALSE(id.empty());
  id.pop_back();
  run("xdotool windowfocus " + id + " 2>/dev/null");
  for (int i = 0; i < 5; ++i) app->frame();
  run("xdotool key --window " + id + " --delay 20 shift+e bracketleft shift+2 KP_Multiply");
  for (int i = 0; i < 10; ++i) app->frame();
  test::inSlot(1, [&](GameCanvasState& c) {
    // Shift itself has no row (0); "E" is the key e; "[" and the keypad "*" have no row.
    std::vector<int> keys;
    for (int k : screen->keys)
      if (k != 0) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<int>{101, 64}));
    EXPECT_FALSE(c.isSleeping);
    EXPECT_FALSE(c.keyPressedz[10]);
    EXPECT_FALSE(c.keyPressedz[11]);
  });
  EXPECT_EQ(field->text, U"E[@*");
}

TEST_F(ShellWindowTest, AYesNoQuestionIsAnsweredWithTheFireKeyOrASoftKey) {
  app->create();
  app->frame();
  std::string id = run("xdotool search --name '^217r2$' | head -1");
  ASSERT_FALSE(id.empty());
  id.pop_back();
  run("xdotool windowfocus " + id + " 2>/dev/null");
  struct Answer {
    const char* key;
    std::vector<std::string> sent;  // the question's answers go to the server
  } answers[] = {
      {"Return", {"107: 07"}},  // fire: the captionless centre command answers yes
      {"F1", {"107: 07"}},      // left soft key: yes
      {"F2", {"107: 00"}},      // right soft key: no
  };
  for (const Answer& a : answers) {
    SCOPED_TRACE(a.key);
    test::inSlot(1, [](GameCanvasState& c) {
      c.currentScreen = std::make_shared<test::CountingScreen>();
      SendQueue::gI().clear();
      GameCanvas::startYesNoDlg("Đồng ý?", 8890, 7, 8891);
    });
    app->render();
    // Inside the dialog's frame (game 30..482 x 182..262 at zoom 2), away from its text.
    uint32_t panel = pixel(130, 444);
    EXPECT_NEAR(static_cast<int>(panel >> 16), 0x64, 2);
    EXPECT_NEAR(static_cast<int>((panel >> 8) & 0xff), 0x22, 2);
    for (int i = 0; i < 3; ++i) app->frame();
    run(std::string("xdotool key --window ") + id + " " + a.key);
    ASSERT_TRUE(test::eventually([&] {
      app->frame();
      return test::inSlot(1, [](GameCanvasState& c) { return c.currentDialog == nullptr; });
    }));
    test::inSlot(1, [&](GameCanvasState&) { EXPECT_EQ(test::queued(), a.sent); });
  }
}

}  // namespace
}  // namespace qel
