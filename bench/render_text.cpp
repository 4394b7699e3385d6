// Text measuring, line breaking and drawing (into the recording batch) with the pixel fonts of
// zoom level 1 and the system fonts of zoom level 2, on a dialog-length Vietnamese text.
//   build/default/bench/bench_render_text
#include <benchmark/benchmark.h>

#include <string>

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

}  // namespace
