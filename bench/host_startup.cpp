// The client's start to its first painted frame, against a bare GLFW program that opens a window
// and paints one frame; prints the ratio. Needs a display: xvfb-run -a bench/bench_host_startup.
// The server-list fetch is answered by loopback at once (a refused connection: the built-in
// default list is used).
#include <GLFW/glfw3.h>
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "RatioReporter.h"
#include "host/GameMidlet.h"
#include "host/QEL.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "render/Gl.h"
#include "render/Graphics.h"
#include "render/Image.h"

namespace {

using namespace qel;

void BM_BareGlfwFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    if (!glfwInit()) {
      state.SkipWithError("no display");
      return;
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    GLFWwindow* w = glfwCreateWindow(1024, 600, "bare", nullptr, nullptr);
    if (!w) {
      glfwTerminate();
      state.SkipWithError("no window");
      return;
    }
    glfwMakeContextCurrent(w);
    glfwSwapInterval(0);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glfwSwapBuffers(w);
    glFinish();
    glfwDestroyWindow(w);
    glfwTerminate();
  }
}
BENCHMARK(BM_BareGlfwFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ClientFirstFrame(benchmark::State& state) {
  std::string dir = (std::filesystem::temp_directory_path() / "qel-bench-XXXXXX").string();
  if (!::mkdtemp(dir.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  std::filesystem::path home = dir;
  setHomeDir(home);
  ::setenv(GameMidlet::kUrlVariable, "http://127.0.0.1:1/list", 1);
  LogCapture quiet;
  for (auto _ : state) {
    QEL::resetForTests();
    QEL::WindowConfig config;
    config.swapInterval = 0;
    config.frameRateCap = 0;
    auto app = std::make_unique<QEL>(config);
    app->create();
    app->frame();
    glFinish();
    state.PauseTiming();
    app.reset();
    QEL::resetForTests();
    Graphics::clearCache();
    Image::clearCachesForTests();
    std::filesystem::remove_all(home / "Qel");
    state.ResumeTiming();
  }
  ::unsetenv(GameMidlet::kUrlVariable);
  setHomeDir({});
  std::filesystem::remove_all(home);
}
BENCHMARK(BM_ClientFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  qel::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (auto r = reporter.ratio("BM_ClientFirstFrame/real_time", "BM_BareGlfwFirstFrame/real_time"))
    std::printf("client start to first frame / bare GLFW first frame: %.2f\n", *r);
  benchmark::Shutdown();
  return 0;
}
