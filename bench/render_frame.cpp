// One client frame: a slot's screen painted through the real GL sprite batch, against the very
// quads that the recording batch captured for that frame drawn with plain GL (one upload, one
// draw call per change of texture or scissor), in turn in the same run; prints the ratio per
// screen, and the draw calls per frame of each. Screens: the client-variant screen (slot 1 of a new
// user) and server selection (slot 2), over a scene background picked by a fixed seed. Needs a
// display:
//   xvfb-run -a build/default/bench/bench_render_frame
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "GlProgram.h"
#include "RatioReporter.h"
#include "host/GameCanvas.h"
#include "host/MotherCanvas.h"
#include "host/QEL.h"
#include "platform/Log.h"
#include "platform/Slot.h"
#include "render/Gl.h"
#include "render/GlSpriteBatch.h"
#include "render/Graphics.h"
#include "render/RecordingBatch.h"
#include "screen/GameScr.h"
#include "ui/PreGameBackdrop.h"
#include "ui/SelectServerScr.h"
#include "ui/TypeClientScr.h"

namespace {

using namespace qel;

constexpr uint32_t kSeed = 20240601;
const char* const kScreens[] = {"client variant", "server selection"};

struct Client {
  bench::ScratchHome home;
  LogCapture quiet;
  std::unique_ptr<QEL> app;
};

// The slot of a screen, on that screen, with the seeded background and the camera at x 100.
template <class Screen>
bool reach(QEL& app, int k) {
  QEL::doitab(k);
  for (int i = 0; i < 600; ++i) {
    app.frame();
    SlotScope scope(QEL::slot(k));
    if (std::dynamic_pointer_cast<Screen>(GameCanvas::st().currentScreen)) {
      std::mt19937 seeded(kSeed);
      GameCanvas::loadBG(PreGameBackdrop::nextType(seeded()));
      GameScr::st().cmx = 100;
      return true;
    }
  }
  return false;
}

// The client, made at first use and kept (its slots' threads live on) until the program ends.
Client* madeClient = nullptr;

Client* client() {
  static Client* c = [] {
    madeClient = new Client;
    QEL::WindowConfig config;
    config.swapInterval = 0;
    config.frameRateCap = 0;
    madeClient->app = std::make_unique<QEL>(config);
    madeClient->app->create();
    if (!reach<TypeClientScr>(*madeClient->app, 1) || !reach<SelectServerScr>(*madeClient->app, 2))
      madeClient->app.reset();
    return madeClient;
  }();
  return c->app ? c : nullptr;
}

// Paints slot k's screen into a drawing context, as the frame loop does, without its update.
void paintSlot(Graphics& g, int k) {
  SlotScope scope(QEL::slot(k));
  MotherCanvas::gI().paint(g);
  g.translateX = 0;
  g.translateY = 0;
  g.isClip = false;
  g.isTranslate = false;
}

// One frame of slot k through the application's GL batch; gives its draw calls.
int glFrame(Client& c, int k) {
  Graphics& g = c.app->graphics();
  auto& batch = dynamic_cast<GlSpriteBatch&>(*g.graphics);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  batch.setView(c.app->view());
  batch.begin();
  paintSlot(g, k);
  batch.end();
  glFinish();
  return batch.renderCalls();
}

void BM_FrameGlBatch(benchmark::State& state) {
  Client* c = client();
  if (!c) return state.SkipWithError("no client window");
  const int k = static_cast<int>(state.range(0)) + 1;
  state.SetLabel(kScreens[k - 1]);
  int calls = 0;
  for (auto _ : state) calls = glFrame(*c, k);
  state.counters["draw_calls"] = calls;
}
BENCHMARK(BM_FrameGlBatch)->DenseRange(0, 1)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The frame's quads as plain GL draws.
struct PlainFrame {
  struct V {
    float x, y, u, v;
    uint8_t rgba[4];
  };
  struct Run {
    unsigned texture;
    std::optional<Scissor> scissor;
    int first, count;  // vertices
  };
  std::vector<V> vertices;  // six per quad: triangles 1-2-3 and 3-4-1
  std::vector<Run> runs;
  std::vector<std::shared_ptr<Texture>> textures;  // kept alive while their ids are drawn
  int quads = 0;
};

uint8_t colourByte(float f) {
  if (!(f > 0)) return 0;
  if (f >= 1) return 255;
  return static_cast<uint8_t>(f * 255.0f + 0.5f);
}

PlainFrame capture(Client& c, int k) {
  const View& view = c.app->view();
  RecordingBatch rec(view.windowW, view.windowH);
  rec.setView(view);
  Graphics g(&rec);
  rec.begin();
  paintSlot(g, k);
  rec.end();
  PlainFrame f;
  for (const Recorded& r : rec.quads()) {
    if (!r.texture || r.texture->inMemory()) continue;
    uint8_t rgba[4] = {colourByte(r.color.r), colourByte(r.color.g), colourByte(r.color.b),
                       colourByte(r.color.a)};
    // The texture page (or texture of its own) the quad's texels lie on.
    float v0 = r.v[0].v, v1 = r.v[0].v;
    for (const Vertex& p : r.v) v0 = std::min(v0, p.v), v1 = std::max(v1, p.v);
    const Texture::Placement at = r.texture->placement(v0, v1);
    if (!at.sheet) continue;
    const unsigned id = at.sheet->glId();
    if (f.runs.empty() || f.runs.back().texture != id || f.runs.back().scissor != r.scissor) {
      f.runs.push_back({id, r.scissor, static_cast<int>(f.vertices.size()), 0});
      f.textures.push_back(r.texture);
    }
    const float w = static_cast<float>(r.texture->width()),
                h = static_cast<float>(r.texture->height());
    const float sw = static_cast<float>(at.sheet->width()),
                sh = static_cast<float>(at.sheet->height());
    for (int i : {0, 1, 2, 2, 3, 0}) {
      const Vertex& p = r.v[static_cast<size_t>(i)];
      f.vertices.push_back({p.x,
                            p.y,
                            (at.x + p.u * w) / sw,
                            (at.y + p.v * h) / sh,
                            {rgba[0], rgba[1], rgba[2], rgba[3]}});
    }
    f.runs.back().count += 6;
    ++f.quads;
  }
  return f;
}

struct PlainGl {
  GLuint program = 0, vbo = 0;
  GLint locPos = -1, locColour = -1, locTex = -1, locProj = -1, locSampler = -1;
};

PlainGl& plainGl() {
  static PlainGl* p = [] {
    auto* gl = new PlainGl;
    gl->program = bench::linkPlainProgram();
    gl->locPos = glGetAttribLocation(gl->program, "a_position");
    gl->locColour = glGetAttribLocation(gl->program, "a_color");
    gl->locTex = glGetAttribLocation(gl->program, "a_texCoord");
    gl->locProj = glGetUniformLocation(gl->program, "u_proj");
    gl->locSampler = glGetUniformLocation(gl->program, "u_texture");
    glGenBuffers(1, &gl->vbo);
    return gl;
  }();
  return *p;
}

// One frame of the captured quads with plain GL: one upload, one draw per run.
void plainFrame(const Client& c, const PlainFrame& f) {
  PlainGl& gl = plainGl();
  const View& v = c.app->view();
  float l = v.worldX, r = v.worldX + v.worldW, t = v.worldY, b = v.worldY + v.worldH;
  float m[16] = {2 / (r - l),        0, 0, 0, 0, 2 / (t - b), 0, 0, 0, 0, -1, 0, -(r + l) / (r - l),
                 -(t + b) / (t - b), 0, 1};
  const GLsizei stride = sizeof(PlainFrame::V);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  glViewport(v.viewportX, v.viewportY, v.viewportW, v.viewportH);
  glUseProgram(gl.program);
  glUniformMatrix4fv(gl.locProj, 1, GL_FALSE, m);
  glUniform1i(gl.locSampler, 0);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBindBuffer(GL_ARRAY_BUFFER, gl.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(f.vertices.size() * stride),
               f.vertices.data(), GL_STREAM_DRAW);
  glEnableVertexAttribArray(gl.locPos);
  glVertexAttribPointer(gl.locPos, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(gl.locTex);
  glVertexAttribPointer(gl.locTex, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(gl.locColour);
  glVertexAttribPointer(gl.locColour, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(4 * sizeof(float)));
  glActiveTexture(GL_TEXTURE0);
  for (const auto& run : f.runs) {
    if (run.scissor) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(run.scissor->x, run.scissor->y, run.scissor->w, run.scissor->h);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, run.texture);
    glDrawArrays(GL_TRIANGLES, run.first, run.count);
  }
  glDisable(GL_SCISSOR_TEST);
  glDisableVertexAttribArray(gl.locPos);
  glDisableVertexAttribArray(gl.locTex);
  glDisableVertexAttribArray(gl.locColour);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glUseProgram(0);
  glFinish();
}

void BM_FramePlainGl(benchmark::State& state) {
  Client* c = client();
  if (!c) return state.SkipWithError("no client window");
  const int k = static_cast<int>(state.range(0)) + 1;
  state.SetLabel(kScreens[k - 1]);
  PlainFrame f = capture(*c, k);
  for (auto _ : state) plainFrame(*c, f);
  state.counters["draw_calls"] = static_cast<double>(f.runs.size());
  state.counters["quads"] = f.quads;
}
BENCHMARK(BM_FramePlainGl)->DenseRange(0, 1)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Both in turn, so that the machine's load weighs on both alike; the counter "ratio" is the GL
// batch's time over plain GL's, the figure printed at the end.
void BM_FrameBatchVsPlain(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Client* c = client();
  if (!c) return state.SkipWithError("no client window");
  const int k = static_cast<int>(state.range(0)) + 1;
  state.SetLabel(kScreens[k - 1]);
  PlainFrame f = capture(*c, k);
  double batchNs = 0, plainNs = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    glFrame(*c, k);
    auto t1 = Clock::now();
    plainFrame(*c, f);
    auto t2 = Clock::now();
    batchNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
    plainNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
  }
  state.counters["ratio"] = plainNs > 0 ? batchNs / plainNs : 0;
}
BENCHMARK(BM_FrameBatchVsPlain)->DenseRange(0, 1)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return qel::bench::runBenchmarks(argc, argv, [](const qel::bench::RatioReporter& reporter) {
    for (int s = 0; s < 2; ++s) {
      if (auto r =
              reporter.counter("BM_FrameBatchVsPlain/" + std::to_string(s) + "/real_time", "ratio"))
        std::printf("%s frame, GL batch / plain GL of its quads: ratio=%.2f\n", kScreens[s], *r);
    }
    if (madeClient) madeClient->home.remove();
  });
}
