#include "host/DisplayLoss.h"

#include <atomic>
#include <cstdio>
#include <string>

#include "host/QEL.h"
#include "platform/Log.h"

// Last: the X headers define macros that clash with the game's names.
#define GLFW_EXPOSE_NATIVE_X11
#define GLFW_EXPOSE_NATIVE_GLX
#include <GLFW/glfw3.h>
#include <GLFW/glfw3native.h>
#include <X11/Xlib.h>

namespace qel {

namespace {

// The client's window and its GLX drawable; none until endOnDisplayLoss and after
// forgetDisplayWindow.
std::atomic<XID> g_window{0};
std::atomic<XID> g_glxWindow{0};

int onDisplayLost(::Display*) {
  printErrLine("The window's display connection is lost: the client ends");
  QEL::endProcess(1);
}

std::string hex(unsigned long v) {
  char s[24];
  std::snprintf(s, sizeof s, "0x%lx", v);
  return s;
}

int onProtocolError(::Display* display, XErrorEvent* e) {
  char name[160] = "";
  XGetErrorText(display, e->error_code, name, sizeof name);
  const std::string what = std::string(name) + ", request " + std::to_string(e->request_code) +
                           "." + std::to_string(e->minor_code) + ", resource " + hex(e->resourceid);
  // Errors that name a window or drawable: the core ones, and the extensions' (GLX).
  const bool namesDrawable = e->error_code == BadWindow || e->error_code == BadDrawable ||
                             e->error_code >= FirstExtensionError;
  const XID id = e->resourceid;
  if (namesDrawable && id != 0 && (id == g_window.load() || id == g_glxWindow.load())) {
    printErrLine("The window is gone (" + what + "): the client ends");
    QEL::endProcess(1);
  }
  printFailureLine("X error handler", name, "X error (" + what + "): the client goes on");
  return 0;
}

}  // namespace

void endOnDisplayLoss(GLFWwindow* window) {
  g_window = glfwGetX11Window(window);
  g_glxWindow = glfwGetGLXWindow(window);
  XSetIOErrorHandler(onDisplayLost);
  XSetErrorHandler(onProtocolError);
}

void forgetDisplayWindow() {
  g_window = 0;
  g_glxWindow = 0;
}

}  // namespace qel
