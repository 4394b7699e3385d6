#pragma once
// Fixtures of the shell's tests: a bound and locked slot with a game area, a listener that
// records the commands it receives, and a loopback server-list server.
#include <gtest/gtest.h>

#include <any>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/GameCanvas.h"
#include "host/GameMidlet.h"
#include "host/MotherCanvas.h"
#include "host/QEL.h"
#include "host/mScreen.h"
#include "net/Session_ME.h"
#include "platform/Slot.h"
#include "render/Display.h"
#include "render/Graphics.h"
#include "render/RecordingBatch.h"
#include "render/RenderTestSupport.h"
#include "render/mGraphics.h"
#include "support/Loopback.h"
#include "support/ProcessState.h"
#include "support/TestSupport.h"
#include "ui/Command.h"
#include "ui/IActionListener.h"

namespace qel::test {

// Records every action it is given.
class RecordingListener : public IActionListener {
 public:
  void perform(int idAction, std::any) override { actions.push_back(idAction); }
  std::vector<int> actions;
};

// A screen that counts its hooks.
class CountingScreen : public mScreen {
 public:
  void onLeave() override { ++leaves; }
  void keyPress(int keyCode) override { keys.push_back(keyCode); }
  void update() override { ++updates; }
  int leaves = 0, updates = 0;
  std::vector<int> keys;
};

inline std::shared_ptr<Command> softKey(const std::shared_ptr<IActionListener>& l, int id) {
  auto c = std::make_shared<Command>("", l, id);
  c->x = c->y = 0;
  return c;
}

// Runs f with QEL's slot k bound and locked, on its canvas state.
template <class F>
auto inSlot(int k, F&& f) {
  SlotLock lock(QEL::slot(k));
  return f(GameCanvas::st());
}

// What a batch recorded, scissors left out: "text <text> at x,y" for text marks, "quad <texture>
// <colour> at x,y wxh" for quads (world pixels).
inline std::vector<std::string> marks(const RecordingBatch& batch) {
  std::vector<std::string> out;
  for (const Recorded& r : batch.items) {
    if (r.kind == Recorded::Kind::text) {
      out.push_back("text " + r.text + " at " + std::to_string(r.x) + "," + std::to_string(r.y));
      continue;
    }
    RectF b = r.bounds();
    out.push_back("quad " + std::to_string(reinterpret_cast<uintptr_t>(r.texture.get())) + " " +
                  std::to_string(r.color.r) + "/" + std::to_string(r.color.g) + "/" +
                  std::to_string(r.color.b) + " at " + std::to_string(b.x) + "," +
                  std::to_string(b.y) + " " + std::to_string(b.w) + "x" + std::to_string(b.h));
  }
  return out;
}

// A recording batch with its drawing context and zoomed wrapper, for reference drawings.
struct Drawing {
  explicit Drawing(int width = 1024, int height = 600) : batch(width, height) { batch.begin(); }
  RecordingBatch batch;
  Graphics context{&batch};
  mGraphics g{&context};
  std::vector<std::string> marks() const { return test::marks(batch); }
};

inline int gameTickOf(int k) {
  return inSlot(k, [](GameCanvasState& c) { return c.gameTick; });
}

// Runs the posted tasks of the bound slot, whose lock the running thread holds, until its
// server-list fetches are over (a bounded real-time wait); false when they are not.
inline bool listFetched(Slot& slot, int timeoutMs = 20'000) {
  return eventually(
      [&] {
        slot.runPosted();
        return !GameMidlet::fetching();
      },
      timeoutMs);
}
// The same for QEL's slot k, its lock taken for each look.
inline bool listFetched(int k, int timeoutMs = 20'000) {
  return eventually(
      [&] {
        return inSlot(k, [k](GameCanvasState&) {
          QEL::slot(k).runPosted();
          return !GameMidlet::fetching();
        });
      },
      timeoutMs);
}

// A slot of its own, bound and locked, on a temporary home, with the display of a 1024 x 600
// window and client type 0 (zoom level 2).
class SlotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Display::setZoomLevel(2);
    Display::setSize(1024, 600);
    scope_ = std::make_unique<SlotScope>(slot);
    MotherCanvas::gI().zoomLevel = 2;
    setCanvasSize(512, 300);
    mScreen::st().cmdH = 26;
  }
  void TearDown() override {
    scope_.reset();
    // A lost-connection road taken by a test starts the session's re-login runner.
    if (slot.stateIfMade<Session_ME>()) {
      SlotBinding bind(slot);
      shutDownSession(Session_ME::gI());
    }
  }

  GameCanvasState& canvas() { return GameCanvas::st(); }

  ProcessStateScope process;  // the display and the window thread put back at the end
  TempHome home;
  Slot slot{0};

 private:
  std::unique_ptr<SlotScope> scope_;
};

// The client program of this build tree (the test programs depend on it).
inline std::filesystem::path clientProgram() {
  return buildTree() / "src" / "qel";
}

// A server-list server on loopback answering every GET with a text (status 200).
class ListServer {
 public:
  explicit ListServer(std::string body, int status = 200)
      : body_(std::move(body)),
        status_(status),
        server_([this](const HttpRequest&) { return TestHttpServer::response(status_, body_); }),
        env_(GameMidlet::kUrlVariable, server_.url("/list")) {}
  int requests() const { return server_.requestCount(); }
  TestHttpServer& server() { return server_; }

 private:
  std::string body_;
  int status_;
  TestHttpServer server_;
  EnvScope env_;
};

}  // namespace qel::test
