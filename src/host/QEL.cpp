// The application object: window, create, the frame and dispose.
#include "host/QEL.h"

#include <thread>

#include "host/ClosingSignals.h"
#include "host/DisplayLoss.h"
#include "host/GameCanvas.h"
#include "host/GameMidlet.h"
#include "host/MapKey.h"
#include "host/MotherCanvas.h"
#include "host/MyInputProcessor.h"
#include "platform/Clock.h"
#include "platform/FirstFrame.h"
#include "platform/GameError.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/RMS.h"
#include "platform/Slot.h"
#include "render/Gl.h"
#include "render/GlSpriteBatch.h"
#include "render/GlWindow.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "render/mFont.h"
#include "ui/PassRecord.h"

namespace qel {

QEL* QEL::instance = nullptr;

QEL::WindowConfig QEL::launcherConfig() {
  WindowConfig c;
  windowSizeFor(RMS::loadLevelScreen(), c.width, c.height);
  return c;
}

QEL::QEL(const WindowConfig& config) : config_(config) {
  GlWindow::Options o;
  o.width = config.width;
  o.height = config.height;
  o.title = config.title;
  o.visible = config.visible;
  o.resizable = false;
  o.swapInterval = config.swapInterval;
  window_ = std::make_unique<GlWindow>(o);
  FirstFrame::expect();
  endOnDisplayLoss(window_->handle());
  Slot::setWindowThread();
}

// The graphics object was built on a plain pointer to the batch, so it goes first, and the window
// goes last because the batch's GL objects need its context. The display-loss watch lets go of the
// window before it is destroyed.
QEL::~QEL() {
  if (instance == this) instance = nullptr;
  FirstFrame::passed();
  graphics_.reset();
  batch_.reset();
  input_.reset();
  forgetDisplayWindow();
  window_.reset();
}

const View& QEL::view() const {
  return need(view_.get(), "the application is not created");
}

void QEL::create() {
  int clientType = readClientType();
  DisplayMode mode = displayFor(clientType, window_->width(), window_->height());
  {
    SlotScope scope(slot(1));
    MotherCanvas::gI().zoomLevel = mode.zoomLevel;
  }
  if (mode.resize) {
    window_->setSize(mode.windowW, mode.windowH);
    // The logical size follows the size the window really took, which can differ from the one
    // asked for; 700 x 900 gives 350 x 450.
    mode.width = static_cast<int>(static_cast<float>(window_->width()) / 2.0f);
    mode.height = static_cast<int>(static_cast<float>(window_->height()) / 2.0f);
  }
  // Must come before the view is made, because WIDTH() and HEIGHT() return what is set here.
  setDisplay(mode);
  view_ = std::make_unique<View>(
      View::extend(static_cast<float>(WIDTH()), static_cast<float>(HEIGHT()),
                   window_->framebufferWidth(), window_->framebufferHeight()));
  // The fonts of the zoom level are read on a worker while this thread links the batch's shader
  // program; the slot's start uses both.
  std::jthread fonts([] { guard("QEL.create", [] { mFont::prepare(); }); });
  auto batch = std::make_unique<GlSpriteBatch>();
  batch->setBlendFunctionSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA,
                                  GL_ONE_MINUS_SRC_ALPHA);
  batch->setView(*view_);
  batch->keepProgramIn(cacheDir() / "sprite-program");
  batch->prepare();
  batch_ = std::move(batch);
  graphics_ = std::make_unique<Graphics>(batch_.get());
  input_ = std::make_unique<MyInputProcessor>();
  input_->install(window_->handle());
  MapKey::load();
  PassRecord::tidyKeyFolder();
  PassRecord::preloadKey();
  fonts.join();
  instance = this;
  // No slot lock is held here, so doitab starts slot 1 at once instead of queueing the request.
  doitab(1);
  // Deliberately after slot 1's start: that canvas makes its keyboard with the pre-game screens.
  showKeyBoard = mode.showKeyBoard;
}

void QEL::render() {
  const int64_t t0 = Clock::now();
  draw();
  pace(t0);
}

// With a frame time of 20 ms, a frame that took 5 ms sleeps 15 ms, and one that took 30 ms still
// sleeps 1 ms.
void QEL::pace(int64_t startMs) {
  Clock::get().sleepMs(pacingSleepMs(frameTimeMs(), Clock::now() - startMs));
}

void QEL::draw() {
  guard("QEL.render", [] { Image::releaseIdleTextures(); });
  glClearColor(0, 0, 0, 0);
  glEnable(GL_BLEND);
  glClear(GL_COLOR_BUFFER_BIT);
  batch_->setView(*view_);
  batch_->begin();
  Graphics& g = *graphics_;
  if (shownSlot() == 0) {
    g.setColor(Color{((kNoSlotColour >> 24) & 0xff) / 255.0f,
                     ((kNoSlotColour >> 16) & 0xff) / 255.0f,
                     ((kNoSlotColour >> 8) & 0xff) / 255.0f, (kNoSlotColour & 0xff) / 255.0f});
    g.fillRect(0, 0, WIDTH(), HEIGHT());
    g.endShader();
  } else {
    updateSlots();
    // Read again, since a request run during updateSlots may have changed the shown slot.
    if (int k = shownSlot()) {
      guard("QEL.render", [&] {
        SlotScope scope(slot(k));
        MotherCanvas::gI().paint(g);
      });
      runRequests();
    }
  }
  // Painting can leave a translation or clip behind, also when it ends in an exception, so the
  // shared drawing context is put back for the next frame.
  g.translateX = 0;
  g.translateY = 0;
  g.isClip = false;
  g.isTranslate = false;
  batch_->end();
}

bool QEL::frame() {
  const int64_t t0 = Clock::now();
  draw();
  if (firstShown_) pace(t0);
  window_->swapBuffers();
  if (!firstShown_) {
    firstShown_ = true;
    FirstFrame::passed();
    pace(t0);
  }
  // The input callbacks run inside this call, with no slot lock held, so the next frame's update
  // is the first to see their effect.
  window_->pollEvents();
  flushFailureLines();
  const int64_t shown = Clock::get().nanoTime();
  ++rateFrames_;
  if (rateStartNs_ == 0) rateStartNs_ = shown;
  // The count is published once at least a full second has passed, and the next count starts from
  // this frame's time.
  if (shown - rateStartNs_ >= 1'000'000'000) {
    framesPerSecond = rateFrames_;
    rateFrames_ = 0;
    rateStartNs_ = shown;
  }
  if (config_.frameRateCap > 0) {
    int64_t period = 1'000'000'000 / config_.frameRateCap;
    int64_t now = Clock::get().nanoTime();
    // At a cap of 60 the period is 16,666,666 ns. A loop more than one period behind restarts its
    // schedule from now, so that a long stall is not followed by a burst of frames without a wait;
    // a smaller delay is made up by shorter waits.
    if (nextFrameNs_ == 0 || now - nextFrameNs_ > period) nextFrameNs_ = now;
    nextFrameNs_ += period;
    int64_t waitMs = (nextFrameNs_ - now) / 1'000'000;
    if (waitMs > 0) Clock::get().sleepMs(waitMs);
  }
  return !window_->shouldClose() && closingSignal() == 0;
}

void QEL::run() {
  while (frame()) {
  }
  if (const int signal = closingSignal())
    printErrLine(std::string("Asked to close (") + closingSignalName(signal) +
                 "): the client ends");
  dispose();
}

// The drawing objects are released here because exit(0) normally ends the process without running
// destructors, so ~QEL would not get to them.
void QEL::dispose() {
  graphics_.reset();
  batch_.reset();
  exit(0);
}

}  // namespace qel
