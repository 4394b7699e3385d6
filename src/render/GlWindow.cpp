/*
 * Opens a GLFW window with an OpenGL 2.0 context and keeps the context recorded in glcontext in
 * step with the one GLFW has current. A count of open windows, shared under a mutex, starts GLFW
 * with the first window and ends it with the last. The other methods pass straight to GLFW, except
 * the pixel reads, which turn GL's bottom-up rows into top-down ones.
 */
#include "render/GlWindow.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <mutex>
#include <string>

#include "platform/GameError.h"
#include "platform/Log.h"
#include "render/Gl.h"
#include "render/GlContext.h"
#include "render/Texture.h"

namespace qel {

namespace {

// Held through the whole constructor and destructor, so that the count and the start or end of
// GLFW change together.
std::mutex gGlfwMutex;
int gWindows = 0;

void onGlfwError(int code, const char* text) {
  printErrLine("GLFW error " + std::to_string(code) + ": " + (text ? text : ""));
}

}  // namespace

GlWindow::GlWindow(const Options& o) {
  std::lock_guard<std::mutex> lk(gGlfwMutex);
  if (gWindows == 0) {
    glfwSetErrorCallback(onGlfwError);
    if (!glfwInit()) throw GameError("cannot start GLFW (no display?)");
  }
  glfwDefaultWindowHints();
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  glfwWindowHint(GLFW_VISIBLE, o.visible ? GLFW_TRUE : GLFW_FALSE);
  glfwWindowHint(GLFW_RESIZABLE, o.resizable ? GLFW_TRUE : GLFW_FALSE);
  glfwWindowHint(GLFW_DOUBLEBUFFER, GLFW_TRUE);
  window_ = glfwCreateWindow(o.width, o.height, o.title.c_str(), nullptr, nullptr);
  if (!window_) {
    // The destructor does not run for a constructor that throws, so a GLFW started just for this
    // window is ended here.
    if (gWindows == 0) glfwTerminate();
    throw GameError("cannot open a window with an OpenGL 2.0 context");
  }
  ++gWindows;
  context_ = glcontext::newGeneration();
  makeCurrent();
  glfwSwapInterval(o.swapInterval);
}

GlWindow::~GlWindow() {
  std::lock_guard<std::mutex> lk(gGlfwMutex);
  // GL deletes objects of the current context only, so released textures go before the context is
  // retired and its window destroyed; with another context current this step is skipped.
  if (glcontext::current() == context_) Texture::deleteReleased();
  glcontext::destroyed(context_);
  if (glcontext::current() == context_) glcontext::setCurrent(0);
  glfwDestroyWindow(window_);
  if (--gWindows == 0) glfwTerminate();
}

void GlWindow::makeCurrent() {
  glfwMakeContextCurrent(window_);
  glcontext::setCurrent(context_);
}

bool GlWindow::shouldClose() const {
  return glfwWindowShouldClose(window_);
}
void GlWindow::pollEvents() {
  glfwPollEvents();
}
void GlWindow::swapBuffers() {
  glfwSwapBuffers(window_);
}

int GlWindow::width() const {
  int w = 0, h = 0;
  glfwGetWindowSize(window_, &w, &h);
  return w;
}

int GlWindow::height() const {
  int w = 0, h = 0;
  glfwGetWindowSize(window_, &w, &h);
  return h;
}

int GlWindow::framebufferWidth() const {
  int w = 0, h = 0;
  glfwGetFramebufferSize(window_, &w, &h);
  return w;
}

int GlWindow::framebufferHeight() const {
  int w = 0, h = 0;
  glfwGetFramebufferSize(window_, &w, &h);
  return h;
}

void GlWindow::setSize(int width, int height) {
  glfwSetWindowSize(window_, width, height);
  // At most 100 waits of up to 10 ms each, about a second; if the window system grants another
  // size, the call returns without an error.
  for (int i = 0; i < 100; ++i) {
    glfwWaitEventsTimeout(0.01);
    if (this->width() == width && this->height() == height) break;
  }
}

std::vector<uint8_t> GlWindow::readPixels(int x, int y, int w, int h) const {
  if (w <= 0 || h <= 0) return {};
  std::vector<uint8_t> rows(static_cast<size_t>(w) * h * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  int fbH = framebufferHeight();
  // GL counts y from the bottom: with a framebuffer 600 high, y = 10 and h = 20 start reading at
  // 570.
  glReadPixels(x, fbH - y - h, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // GL rows run from the bottom.
  std::vector<uint8_t> out(rows.size());
  size_t stride = static_cast<size_t>(w) * 4;
  for (int r = 0; r < h; ++r)
    std::copy_n(&rows[static_cast<size_t>(h - 1 - r) * stride], stride, &out[r * stride]);
  return out;
}

uint32_t GlWindow::pixel(int x, int y) const {
  auto p = readPixels(x, y, 1, 1);
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

}  // namespace qel
