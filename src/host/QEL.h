#pragma once
// The application object: the one window and what all slots share (logical size, zoom level,
// client type's effects, the slot-tab handle), the six client slots and the shown one, and the
// frame loop that updates every started slot and paints the shown one.
//
// Slots are made when first chosen and live as long as the process. Everything here runs on the
// window thread. What a slot asks of another slot or of the whole process (choosing a slot,
// ending the process) while it holds its slot lock is recorded and carried out by the frame
// loop right after, outside every slot lock.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace qel {

class Slot;
class GlWindow;
class Graphics;
class SpriteBatch;
class MyInputProcessor;
struct View;

// Zoom level and logical size that a client type gives a window (see QEL::displayFor).
struct DisplayMode {
  int zoomLevel = 1;  // world units per game pixel
  int width = 0;      // logical size (viewport world units)
  int height = 0;
  bool isZoom = false;  // logical size is the window divided by 1.6
  bool resize = false;  // the window is first resized to windowW x windowH
  int windowW = 0, windowH = 0;
  bool showKeyBoard = false;  // the on-screen keyboard is shown
};

// The application object: the window, the six slots and the frame loop.
class QEL {
 public:
  // The window's configuration.
  struct WindowConfig {
    int width = 1024;
    int height = 600;
    std::string title = "217r2";
    bool visible = true;
    int swapInterval = 1;   // vertical synchronisation
    int frameRateCap = 60;  // frames per second
  };
  // The launcher's configuration: the size chosen by the first line of screenConfig.txt.
  static WindowConfig launcherConfig();

  // Opens the window (not resizable) and makes it the window thread's.
  explicit QEL(const WindowConfig& config);
  ~QEL();
  QEL(const QEL&) = delete;
  QEL& operator=(const QEL&) = delete;

  // The application's life: create once, render once per frame, dispose when the window closes
  // (which ends the process).
  void create();
  void render();
  void dispose();
  // One frame of the window: render, show the frame, take the window's events, and keep to the
  // frame-rate cap. False once the window asks to close or a closing signal has arrived
  // (ClosingSignals). The first frame is shown before its pacing sleep rather than after it: it
  // lasts as long, and shows at once.
  bool frame();
  // Frames until the window closes or a closing signal arrives, then dispose.
  void run();

  // The application object, set by create.
  static QEL* instance;
  GlWindow& window() { return *window_; }
  Graphics& graphics() { return *graphics_; }
  MyInputProcessor& input() { return *input_; }
  // The extending viewport of the logical area over the window's framebuffer.
  const View& view() const;

  static constexpr int kSlots = 6;
  // Colour of a frame while no slot is shown (red, green, blue, alpha).
  static constexpr uint32_t kNoSlotColour = 0xffbf00bf;

  // Window size of the window-size choice (first line of screenConfig.txt).
  static void windowSizeFor(int levelScreen, int& width, int& height);
  // Zoom level of a window area (width x height).
  static int zoomFromArea(int64_t area);
  // The display of a client type on a window of w x h.
  static DisplayMode displayFor(int clientType, int w, int h);
  // Slot 1's record "typeClient": its first byte, 0 when missing, empty or below 1.
  static int readClientType();

  // Process-wide settings, fixed at create.
  static int WIDTH();
  static int HEIGHT();
  static int zoomLevel();
  static void setDisplay(const DisplayMode& mode);
  // The display's showKeyBoard, taken by create once slot 1 has started.
  static std::atomic<bool> showKeyBoard;
  static std::atomic<bool> isZoom;
  // The slot-tab handle, shared by all slots (game pixels).
  static std::atomic<int> pxImgDoiTab, pyImgDoiTab;
  static std::atomic<bool> isDragDoiTab;
  // Frames the window showed in the last whole second.
  static std::atomic<int> framesPerSecond;

  // Slot k (1 to 6), made when missing.
  static Slot& slot(int k);
  // Slot k when it was made, else nullptr.
  static Slot* slotIfMade(int k);
  // The shown slot's number (the game's gameCanvas), 0 while none is shown.
  static int shownSlot();
  static void setShownSlot(int k);

  // Chooses slot k (1 to 6; other numbers are ignored): starts it when it is not started or
  // halted, then shows it. Asked while a slot lock is held, it runs after that slot's update.
  static void doitab(int k);
  // Ends the process with the status (standard output flushed, no destructors run). Asked while
  // a slot lock is held, it runs after that slot's update.
  static void exit(int status);
  // Ends the process at once, from any thread and whatever a test installed: the records handed
  // to the writers written, the output flushed, then _exit with the status.
  [[noreturn]] static void endProcess(int status);

  // Frame loop steps without drawing: every started slot's update in slot order, each in its
  // own catch, and the requests the slots recorded.
  static void updateSlots();
  // Carries out the recorded requests (window thread, no slot lock held).
  static void runRequests();
  // The frame time kept in slot 1's auto-play state (milliseconds, 0 until set).
  static int frameTimeMs();
  // How long a frame that took elapsedMs sleeps: up to the frame time, and at least 1 ms.
  static int64_t pacingSleepMs(int64_t frameTimeMs, int64_t elapsedMs);
  // The sleep after a frame that began at startMs (Clock::now() as the frame began).
  static void pace(int64_t startMs);

  // Tests: forgets every slot and the shown slot (no thread of a slot may be running).
  static void resetForTests();
  // Tests: replaces process end (exit's _exit) with a function.
  static void setExitForTests(std::function<void(int)> fn);

 private:
  WindowConfig config_;
  std::unique_ptr<GlWindow> window_;
  std::unique_ptr<SpriteBatch> batch_;
  std::unique_ptr<Graphics> graphics_;
  std::unique_ptr<MyInputProcessor> input_;
  std::unique_ptr<View> view_;
  // The frame drawn (render without its pacing sleep).
  void draw();

  bool firstShown_ = false;  // frame() has shown a frame
  int64_t nextFrameNs_ = 0;
  int64_t rateStartNs_ = 0;  // start of the second whose frames are being counted
  int rateFrames_ = 0;
};

}  // namespace qel
