#pragma once
// The one GLFW window with its OpenGL 2.0 context. The thread that makes it is the window thread:
// the context is current there, and textures are made and deleted there only.
#include <cstdint>
#include <string>
#include <vector>

struct GLFWwindow;

namespace qel {

// The one GLFW window with its OpenGL 2.0 context.
class GlWindow {
 public:
  // The window's size, title and modes.
  struct Options {
    int width = 1024;
    int height = 600;
    std::string title = "217r2";
    bool visible = true;
    bool resizable = false;
    int swapInterval = 1;  // vertical synchronisation
  };

  // Opens the window and makes its context current. Throws GameError when GLFW or the context
  // cannot be had (no display, no OpenGL 2.0).
  explicit GlWindow(const Options& options);
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  GLFWwindow* handle() const { return window_; }
  void makeCurrent();
  bool shouldClose() const;
  void pollEvents();
  void swapBuffers();

  // Window size in the window system's units, and the framebuffer size in pixels.
  int width() const;
  int height() const;
  int framebufferWidth() const;
  int framebufferHeight() const;
  // Resizes the window (windowed mode) and waits for the window system to apply it.
  void setSize(int width, int height);

  // RGBA bytes of the framebuffer rectangle (x, y from the top left), rows from the top.
  std::vector<uint8_t> readPixels(int x, int y, int w, int h) const;
  // One pixel as 0xRRGGBBAA.
  uint32_t pixel(int x, int y) const;

 private:
  GLFWwindow* window_ = nullptr;
  uint64_t context_ = 0;
};

}  // namespace qel
