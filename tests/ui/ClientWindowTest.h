#pragma once
// The real client in a real window (run under xvfb-run) against the scripted game server: the
// application started with the default server list naming the server, driven frame by frame and
// by pointer events of the window, with helpers that run frames until a slot reaches a state,
// wait for requests and write pictures of the window to build/<preset>/gallery.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/GameCanvas.h"
#include "host/GameMidlet.h"
#include "host/HostTestSupport.h"
#include "host/MotherCanvas.h"
#include "host/MyInputProcessor.h"
#include "host/QEL.h"
#include "net/Message.h"
#include "net/SendQueue.h"
#include "peer/LoginRoad.h"
#include "peer/Peer.h"
#include "peer/PeerBytes.h"
#include "render/Gl.h"
#include "render/GlWindow.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "render/RecordingBatch.h"
#include "render/RenderTestSupport.h"
#include "render/TexturePages.h"
#include "screen/GameScr.h"
#include "support/Gallery.h"
#include "support/ProcessState.h"
#include "ui/LoginScr.h"
#include "ui/SelectServerScr.h"

namespace qel::test {

using peer::LoginRoad;
using peer::Peer;

class ClientWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Mesa's software rasteriser draws on worker threads whose locking the thread sanitizer
    // cannot see; drawn on the window thread alone the pixels are the same.
    ::setenv("LP_NUM_THREADS", "0", 0);
    keepWindowSystemLoaded();
    QEL::resetForTests();
    QEL::setExitForTests([this](int status) { exits.push_back(status); });
    peer = peer::listPeer(road.script());
    url = std::make_unique<EnvScope>(
        GameMidlet::kUrlVariable,
        "http://127.0.0.1:" + std::to_string(Peer::refusedPort()) + "/list");
    list =
        std::make_unique<EnvScope>(GameMidlet::kDefaultVariable,
                                   "Thử nghiệm:127.0.0.1:" + std::to_string(peer->port()) + ":3:0");
    app = std::make_unique<QEL>(config());
  }
  static QEL::WindowConfig config() {
    QEL::WindowConfig c = QEL::launcherConfig();
    c.swapInterval = 0;
    c.frameRateCap = 240;
    return c;
  }
  // Ends the application and starts a new one on the same home and server, as a second run of
  // the client does (create() still to be called).
  void restart() {
    app.reset();
    QEL::resetForTests();
    Graphics::clearCache();
    Image::clearCachesForTests();
    app = std::make_unique<QEL>(config());
  }
  void TearDown() override {
    app.reset();
    QEL::resetForTests();
    QEL::setExitForTests(nullptr);
    Graphics::clearCache();
    Image::clearCachesForTests();
    peer->stop();
  }

  // Records of a slot (1 to 6) written before it starts.
  template <class F>
  void beforeStart(F&& f, int k = 1) {
    Slot slot(k - 1);
    SlotScope scope(slot);
    f();
  }
  // Runs f in the slot the helpers below look at (`watched`, slot 1 unless a test changes it).
  template <class F>
  auto slot1(F&& f) {
    return inSlot(watched, [&](GameCanvasState& c) { return f(c); });
  }
  template <class T>
  bool current() {
    return slot1([](GameCanvasState& c) {
      return std::dynamic_pointer_cast<T>(c.currentScreen) != nullptr;
    });
  }
  // Frames until cond holds (checked in the watched slot): at most n frames when n is given, else
  // for up to 30 s of real time (the session's threads answer in real time).
  bool frameUntil(const std::function<bool(GameCanvasState&)>& cond, int n = 0) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (int i = 0; n == 0 ? std::chrono::steady_clock::now() < end : i < n; ++i) {
      if (slot1(cond)) return true;
      app->frame();
    }
    return slot1(cond);
  }
  template <class T>
  bool frameUntilScreen(int n = 0) {
    return frameUntil(
        [](GameCanvasState& c) { return std::dynamic_pointer_cast<T>(c.currentScreen) != nullptr; },
        n);
  }
  // Window pixels per game pixel of the shown slot: the zoom level, or 2 in the Java variants,
  // whose zoom-1 canvas is half the window.
  int windowScale() {
    const int canvasW = slot1([](GameCanvasState& c) { return c.w; });
    return canvasW > 0 ? app->window().width() / canvasW : QEL::zoomLevel();
  }
  // A click of the window at a game point of the shown slot.
  void click(int gx, int gy) {
    const int z = windowScale();
    app->input().touchDown(gx * z, gy * z, 0, 0);
    app->frame();
    app->input().touchUp(gx * z, gy * z, 0, 0);
    app->frame();
  }
  // Waits (running frames, up to 30 s) until the server has n requests of the kind.
  bool serverGot(const std::string& kind, size_t n = 1) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < end) {
      if (road.waitFor(kind, n, 1)) return true;
      app->frame();
    }
    return road.waitFor(kind, n, 1);
  }
  // Has the watched slot send a marker request (a command the client never sends) and waits,
  // running frames for up to 30 s, until the server has it. A connection's requests go out and
  // are read in order, so every request the slot sent before is then among the server's
  // requests ahead of the marker, whatever was still on its way. Returns the number of requests
  // the server had up to and with the marker (a failure when it does not come).
  size_t requestsSoFar() {
    static int serial = 0;
    const std::string text = "marker " + std::to_string(++serial);
    slot1([&](GameCanvasState&) {
      auto m = std::make_shared<Message>(kMarkerCommand);
      m->writer().writeUTF(text);
      SendQueue::gI().append(m);
      return 0;
    });
    const peer::Buf payload = peer::PeerWriter().utf(text).take();
    size_t upTo = 0;
    const bool came = frameUntil([&](GameCanvasState&) {
      const std::vector<peer::RoadRequest> all = road.requests();
      for (size_t k = 0; k < all.size(); ++k)
        if (all[k].command == kMarkerCommand && all[k].payload == payload) upTo = k + 1;
      return upTo > 0;
    });
    EXPECT_TRUE(came) << text;
    return came ? upTo : road.requests().size();
  }
  static constexpr int8_t kMarkerCommand = 127;
  // The shown slot's frame, its paint without its update, on a recording batch of the window's
  // size.
  void recordFrame(RecordingBatch& rec) {
    rec.setView(app->view());
    Graphics g(&rec);
    rec.begin();
    {
      SlotScope scope(QEL::slot(QEL::shownSlot()));
      MotherCanvas::gI().paint(g);
    }
    rec.end();
  }
  // The shown slot's frame (its paint without its update, taken once on the recording batch)
  // drawn with texture pages and again with every picture from a texture of its own reads back
  // the same, pixel for pixel.
  void expectSameWithoutPages(const std::string& what) {
    const View& view = app->view();
    RecordingBatch rec(view.windowW, view.windowH);
    recordFrame(rec);
    GlWindow& w = app->window();
    const int fw = w.framebufferWidth(), fh = w.framebufferHeight();
    const std::vector<uint8_t> with = glReplay(w, view, fw, fh, rec.items);
    TexturePages::setEnabled(false);
    const std::vector<uint8_t> without = glReplay(w, view, fw, fh, rec.items);
    TexturePages::setEnabled(true);
    size_t first = 0;
    EXPECT_EQ(differingPixels(with, without, first), 0u)
        << what << ": first at " << first % static_cast<size_t>(fw) << ","
        << first / static_cast<size_t>(fw);
  }
  // The window's picture of the shown slot, written to the gallery as <name>.png. The background
  // type, the camera and the frame tick are fixed first, so that the picture is the same whatever
  // the timing.
  void shot(const std::string& name) {
    slot1([](GameCanvasState& c) {
      c.gameTick = 0;
      GameCanvas::loadBG(3);
      GameScr::st().cmx = 100;
      return 0;
    });
    app->render();
    glFinish();
    GlWindow& w = app->window();
    int fw = w.framebufferWidth(), fh = w.framebufferHeight();
    std::vector<uint8_t> px = w.readPixels(0, 0, fw, fh);
    std::vector<uint32_t> rgba(static_cast<size_t>(fw) * fh);
    for (size_t i = 0; i < rgba.size(); ++i)
      rgba[i] = (uint32_t{px[i * 4]} << 24) | (uint32_t{px[i * 4 + 1]} << 16) |
                (uint32_t{px[i * 4 + 2]} << 8) | 0xFF;
    std::filesystem::create_directories(galleryFolder());
    Bytes png = pngBytes(fw, fh, rgba);
    std::ofstream out(galleryFolder() / (name + ".png"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Not one colour: the screen painted something.
    bool varied = false;
    for (uint32_t p : rgba) varied = varied || p != rgba[0];
    EXPECT_TRUE(varied) << name;
  }
  // The output of a shell command (xdotool and its like).
  static std::string shell(const std::string& cmd) {
    std::string out;
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
      char buf[256];
      while (std::fgets(buf, sizeof buf, p)) out += buf;
      ::pclose(p);
    }
    return out;
  }
  // The client window's id for xdotool; empty when there is none.
  static std::string windowId() {
    std::string id = shell("xdotool search --name '^217r2$' | head -1");
    if (!id.empty()) id.pop_back();
    return id;
  }
  // The centre of server selection's row i (game pixels).
  std::pair<int, int> row(int i) {
    return slot1([&](GameCanvasState& c) {
      auto scr = std::dynamic_pointer_cast<SelectServerScr>(c.selectsvScr);
      return std::make_pair(scr->popupX + scr->popupW / 2, scr->popupY + 50 + 35 * i + 14);
    });
  }

  // Server selection's login row opens the login screen (shot as `shotName`), whose Login
  // command with nothing typed comes back to server selection.
  void loginScreenAndBack(const std::string& shotName) {
    auto [x, y] = row(1);
    click(x, y);
    ASSERT_TRUE(current<LoginScr>());
    app->frame();
    ClientWindowTest::shot(shotName);
    slot1([](GameCanvasState& c) {
      std::dynamic_pointer_cast<LoginScr>(c.loginScr)->cmdLogin->performAction();
      return 0;
    });
    ASSERT_TRUE(current<SelectServerScr>());
  }

  int watched = 1;
  ProcessStateScope process;  // the zoom, the window thread, the pictures of the window gone
  TempHome home;
  CwdScope cwd{home.path()};
  LoginRoad road;
  std::unique_ptr<Peer> peer;
  std::unique_ptr<EnvScope> url, list;
  std::unique_ptr<QEL> app;
  std::vector<int> exits;
};

}  // namespace qel::test
