// Textured quads through the GL sprite batch against one plain glDrawArrays of the same
// vertices, in one run; prints the ratio of their times. Needs a display:
//   xvfb-run -a build/default/bench/bench_render_batch
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "GlCanvas.h"
#include "GlProgram.h"
#include "RatioReporter.h"
#include "render/Gl.h"

namespace {

using namespace qel;

// Draws the same 8 by 8 quads through the sprite batch and through one plain draw call, on a
// shared canvas. A single Scene, made at first use, holds the GL objects both need. Both end each
// frame with glFinish, so the time includes the finished drawing and not just the queued calls.
// main then divides the two times for each quad count.
constexpr int kSize = 256;

struct Scene {
  bench::GlCanvas canvas{kSize, kSize};
  std::shared_ptr<Texture> texture;
  GLuint program = 0, vbo = 0;
  GLint locPos = -1, locTex = -1, locProj = -1;
};

Scene& scene() {
  // Never deleted, so no destructor makes GL calls while the program is exiting.
  static Scene* s = [] {
    auto* sc = new Scene;
    Pixmap p(8, 8);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) p.setPixel(x, y, ((x + y) & 1) ? 0xFFFFFFFF : 0xFF0000FF);
    sc->texture = Texture::create(p);

    const char* vs =
        "#version 110\nattribute vec2 a_position; attribute vec2 a_texCoord;"
        "uniform mat4 u_proj; varying vec2 v_tc;"
        "void main(){ v_tc = a_texCoord; gl_Position = u_proj * vec4(a_position, 0.0, 1.0); }";
    const char* fs =
        "#version 110\nuniform sampler2D u_texture; varying vec2 v_tc;"
        "void main(){ gl_FragColor = texture2D(u_texture, v_tc); }";
    sc->program = bench::linkProgram(vs, fs);
    sc->locPos = glGetAttribLocation(sc->program, "a_position");
    sc->locTex = glGetAttribLocation(sc->program, "a_texCoord");
    sc->locProj = glGetUniformLocation(sc->program, "u_proj");
    glGenBuffers(1, &sc->vbo);
    return sc;
  }();
  return *s;
}

float quadX(int i) {
  // The remainder is 0 to 247, so a quad ends at 255 at most and stays on the canvas: i = 36 gives
  // 252 % 248 = 4. Positions repeat after 248 quads, so larger counts draw over earlier ones.
  return static_cast<float>((i * 7) % (kSize - 8));
}
float quadY(int i) {
  return static_cast<float>((i * 13) % (kSize - 8));
}

void BM_GlBatch(benchmark::State& state) {
  Scene& s = scene();
  const int n = static_cast<int>(state.range(0));
  GlSpriteBatch& batch = s.canvas.batch;
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT);
    batch.begin();
    for (int i = 0; i < n; ++i) batch.draw(s.texture, quadX(i), quadY(i), 8, 8);
    batch.end();
    glFinish();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_PlainDrawArrays(benchmark::State& state) {
  Scene& s = scene();
  const int n = static_cast<int>(state.range(0));
  // The same quads as two triangles each: x, y, u, v.
  std::vector<float> vertices;
  // Six vertices of four floats per quad. The array is filled before the timed loop, whereas the
  // batch works out its quads in every frame.
  vertices.reserve(static_cast<size_t>(n) * 24);
  for (int i = 0; i < n; ++i) {
    float x = quadX(i), y = quadY(i);
    float c[6][4] = {{x, y, 0, 0},         {x, y + 8, 0, 1}, {x + 8, y + 8, 1, 1},
                     {x + 8, y + 8, 1, 1}, {x + 8, y, 1, 0}, {x, y, 0, 0}};
    for (auto& p : c) vertices.insert(vertices.end(), p, p + 4);
  }
  float w = static_cast<float>(kSize);
  // Column by column, maps x from 0..256 to -1..1 and y from 0..256 to 1..-1, so y runs downwards:
  // (64, 64) becomes (-0.5, 0.5).
  float m[16] = {2 / w, 0, 0, 0, 0, -2 / w, 0, 0, 0, 0, -1, 0, -1, 1, 0, 1};
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT);
    glViewport(0, 0, kSize, kSize);
    glUseProgram(s.program);
    glUniformMatrix4fv(s.locProj, 1, GL_FALSE, m);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindTexture(GL_TEXTURE_2D, s.texture->glId());
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
    // Uploaded again in each frame, so the transfer counts in the time: 96,000 bytes for 1,000
    // quads.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                 vertices.data(), GL_STREAM_DRAW);
    glEnableVertexAttribArray(s.locPos);
    glVertexAttribPointer(s.locPos, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(s.locTex);
    // Texture coordinates start 8 bytes into each 16-byte vertex; with a buffer bound, the pointer
    // argument is an offset into it.
    glVertexAttribPointer(s.locTex, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                          reinterpret_cast<const void*>(2 * sizeof(float)));
    glDrawArrays(GL_TRIANGLES, 0, n * 6);
    // Leaves no enabled array, bound buffer or program behind for the sprite batch, which draws in
    // the same context.
    glDisableVertexAttribArray(s.locPos);
    glDisableVertexAttribArray(s.locTex);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(0);
    glFinish();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

BENCHMARK(BM_GlBatch)->Arg(1000)->Arg(10000)->UseRealTime();
BENCHMARK(BM_PlainDrawArrays)->Arg(1000)->Arg(10000)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  return qel::bench::runBenchmarks(argc, argv, [](const qel::bench::RatioReporter& reporter) {
    for (std::string n : {"1000", "10000"}) {
      // The names must match the registered ones, including the "/real_time" that UseRealTime
      // appends; without a result for a count, nothing is printed for it.
      if (auto r = reporter.ratio("BM_GlBatch/" + n + "/real_time",
                                  "BM_PlainDrawArrays/" + n + "/real_time"))
        std::printf("batch / plain glDrawArrays, %s quads: %.2f\n", n.c_str(), *r);
    }
  });
}
