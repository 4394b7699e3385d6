// The floor of the start-up and memory benchmarks: a bare GLFW program that opens a window like
// the client's (1024 x 600, OpenGL 2.0, not resizable), clears and shows it for a number of
// frames (argument 1, default 1), then reports "rss <kB> hwm <kB>" on file descriptor 3 and ends.
#include <GLFW/glfw3.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "ReportingChild.h"

int main(int argc, char** argv) {
  int frames = argc > 1 ? std::atoi(argv[1]) : 1;
  if (!glfwInit()) return 1;
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
  GLFWwindow* w = glfwCreateWindow(1024, 600, "bare", nullptr, nullptr);
  if (!w) return 1;
  glfwMakeContextCurrent(w);
  glfwSwapInterval(0);
  for (int i = 0; i < frames; ++i) {
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glfwSwapBuffers(w);
    glfwPollEvents();
  }
  glFinish();
  qel::bench::reportToParent("rss " + std::to_string(qel::bench::statusKb("VmRSS")) + " hwm " +
                             std::to_string(qel::bench::statusKb("VmHWM")));
  _exit(0);
}
