// Text measuring, line breaking and drawing (into the recording batch) with the pixel fonts of
// zoom level 1 and the system fonts of zoom level 2, on a dialog-length Vietnamese text; and a
// smooth face's kept layouts: a kept text found again (dialog-length or 20,000 characters, alone
// or among many kept texts) and a text laid out at its first draw.
//   build/default/bench/bench_render_text
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "render/BitmapFont.h"
#include "render/Display.h"
#include "render/RecordingBatch.h"
#include "render/mFont.h"
#include "render/mGraphics.h"

namespace {

using namespace qel;

const std::string kText =
    "Bạn có thể tăng tỉ lệ thành công khi nâng cấp đồ bằng cách chọn phương pháp Cẩn Thận, "
    "nhưng sẽ tốn Lượng. Tiền Lượng được chia sẻ cho 3 nhân vật trong 1 tài khoản.";

void useZoom(int zoom) {
  if (Display::zoomLevel() != zoom) {
    Display::setZoomLevel(zoom);
    mFont::reload();
  }
}

void BM_GetWidth(benchmark::State& state) {
  useZoom(static_cast<int>(state.range(0)));
  const mFont& f = mFont::tahoma_7b_white();
  for (auto _ : state) benchmark::DoNotOptimize(f.getWidth(kText));
  state.SetLabel(f.isBitmap() ? "pixel font" : "system font");
}
BENCHMARK(BM_GetWidth)->Arg(1)->Arg(2);

void BM_BreakLines(benchmark::State& state) {
  useZoom(static_cast<int>(state.range(0)));
  const mFont& f = mFont::tahoma_7b_white();
  for (auto _ : state) benchmark::DoNotOptimize(f.splitFontArray(kText, 150));
  state.SetLabel(f.isBitmap() ? "pixel font" : "system font");
}
BENCHMARK(BM_BreakLines)->Arg(1)->Arg(2);

void BM_DrawString(benchmark::State& state) {
  useZoom(static_cast<int>(state.range(0)));
  RecordingBatch batch(1024, 600);
  Graphics context(&batch);
  mGraphics g(&context);
  batch.begin();
  const mFont& f = mFont::tahoma_7b_white();
  for (auto _ : state) {
    batch.clear();
    f.drawString(g, kText, 10, 10, 0);
  }
  state.SetLabel(f.isBitmap() ? "pixel font" : "system font");
}
BENCHMARK(BM_DrawString)->Arg(1)->Arg(2);

// A text of n characters: kText repeated, with a distinct number in front.
std::string textOf(size_t n, size_t number) {
  std::string s = std::to_string(number) + " ";
  while (s.size() < n) s += kText;
  s.resize(n);
  while ((static_cast<unsigned char>(s.back()) & 0xC0) == 0x80) s.pop_back();  // whole characters
  return s;
}

std::shared_ptr<const FontFace> bigFace() {
  return FontFace::load("FontSys/x2/big.fnt");
}

// range(0) kept texts of range(1) characters, found in turn.
void BM_KeptRun(benchmark::State& state) {
  const auto face = bigFace();
  std::vector<std::string> texts;
  for (int64_t i = 0; i < state.range(0); ++i)
    texts.push_back(textOf(static_cast<size_t>(state.range(1)), static_cast<size_t>(i)));
  for (const std::string& t : texts) face->run(t);
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(face->run(texts[i]));
    if (++i == texts.size()) i = 0;
  }
}
BENCHMARK(BM_KeptRun)->Args({1, 150})->Args({1, 20000})->Args({64, 150})->Args({2048, 150});

// A new text of range(0) characters at each draw: its first ten characters count the draws of
// every run.
void BM_NewRun(benchmark::State& state) {
  const auto face = bigFace();
  std::string t = textOf(static_cast<size_t>(state.range(0)), 1000000000);
  static uint32_t number = 0;
  for (auto _ : state) {
    for (uint32_t n = ++number, k = 10; k-- > 0; n /= 10) t[k] = static_cast<char>('0' + n % 10);
    benchmark::DoNotOptimize(face->run(t));
  }
}
BENCHMARK(BM_NewRun)->Arg(150)->Arg(20000);

}  // namespace
