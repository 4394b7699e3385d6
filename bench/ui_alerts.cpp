// The frame of the in-game screen (a bare map and the own character) under a server alert,
// through the GL sprite batch: with a one-line alert, with an alert of 60,000 characters, with a
// short alert of the lines the long one shows, and with none; and the alert's arrival (its text
// laid out, once, on the reader thread). The same four frames are also painted in turn in one
// loop, each alert in a slot of its own (argument 1: in the reverse order), so that the machine's
// load weighs on all alike, with the quads each frame draws. Prints the long alert's frame time
// over each short one's as ratio= lines. Needs a display:
//   xvfb-run -a build/default/bench/bench_ui_alerts
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "GlCanvas.h"
#include "RatioReporter.h"
#include "StandInScene.h"
#include "host/GameCanvas.h"
#include "platform/Log.h"
#include "platform/Slot.h"
#include "platform/Text.h"
#include "render/Gl.h"
#include "render/Graphics.h"
#include "render/RecordingBatch.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "ui/MsgDlg.h"
#include "world/Char.h"

namespace {

using namespace qel;

constexpr int kW = 1024, kH = 600;

struct Scene {
  LogCapture quiet;
  std::unique_ptr<bench::GlCanvas> canvas;
  std::unique_ptr<Slot> slot;
  std::shared_ptr<GameScr> screen;
};

Scene& scene() {
  static Scene* sc = [] {
    auto* s = new Scene;
    s->canvas = std::make_unique<bench::GlCanvas>(kW, kH);
    Slot::setWindowThread();
    s->slot = std::make_unique<Slot>(0);
    bench::keepSlot(*s->slot);
    SlotScope scope(*s->slot);
    s->screen = bench::standInScreen(kW, kH);
    GameCanvas::st().msgdlg = std::make_shared<MsgDlg>();
    Char& me = Char::gI();
    me.cx = 256, me.cy = 200;
    return s;
  }();
  return *sc;
}

// 60,000 characters of a server's words.
const std::string& longText() {
  static const std::string text = [] {
    std::string s;
    int units = 0;
    for (int i = 0; units < 60'000; ++i) {
      const std::string word = "Thông báo số " + std::to_string(i) + " của máy chủ. ";
      s += word;
      units += u16len(word);
    }
    return u16substr(s, 0, 60'000);
  }();
  return text;
}

// text: the alert shown over the world (as the server's -26 shows it); none: no dialog.
void paintFrame(benchmark::State& state, const std::string* text) {
  Scene& sc = scene();
  GlSpriteBatch& batch = sc.canvas->batch;
  Graphics context(&batch);
  SlotScope scope(*sc.slot);
  auto& c = GameCanvas::st();
  if (text) {
    GameCanvas::startOKDlg(*text);
    state.counters["lines"] = static_cast<double>(c.msgdlg->info.size());
  } else {
    c.currentDialog.reset();
  }
  mGraphics g(&context);
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT);
    batch.begin();
    sc.screen->paint(g);
    if (auto d = c.currentDialog) d->paint(g);
    batch.end();
    glFinish();
  }
}

void BM_NoAlert(benchmark::State& state) {
  paintFrame(state, nullptr);
}
BENCHMARK(BM_NoAlert)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_ShortAlert(benchmark::State& state) {
  static const std::string text = "Bạn đã nhận được 10 xu.";
  paintFrame(state, &text);
}
BENCHMARK(BM_ShortAlert)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_AlertOf60000Characters(benchmark::State& state) {
  paintFrame(state, &longText());
}
BENCHMARK(BM_AlertOf60000Characters)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The text of the lines an alert of `text` shows, as one text.
std::string shownLines(const std::string& text) {
  GameCanvas::startOKDlg(text);
  std::string s;
  for (const std::string& line : GameCanvas::st().msgdlg->info) s += (s.empty() ? "" : " ") + line;
  return s;
}

// The text of the lines the long alert shows, as a short alert of its own.
void BM_AlertOfTheLinesShown(benchmark::State& state) {
  static const std::string text = [] {
    SlotScope scope(*scene().slot);
    return shownLines(longText());
  }();
  paintFrame(state, &text);
}
BENCHMARK(BM_AlertOfTheLinesShown)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The frames painted in turn, each in a slot of its own.
enum Shown { kNone, kShort, kLong, kLinesShown, kShown };
const char* const kNames[] = {"none", "short", "long_60000", "lines_shown"};

struct Alerted {
  std::unique_ptr<Slot> slot;
  std::shared_ptr<GameScr> screen;
};

std::array<Alerted, kShown>& alerted() {
  static auto* all = [] {
    scene();  // the window and its context
    auto* a = new std::array<Alerted, kShown>;
    for (int k = 0; k < kShown; ++k) {
      Alerted& w = (*a)[static_cast<size_t>(k)];
      w.slot = std::make_unique<Slot>(0);
      bench::keepSlot(*w.slot);
      SlotScope scope(*w.slot);
      w.screen = bench::standInScreen(kW, kH);
      GameCanvas::st().msgdlg = std::make_shared<MsgDlg>();
      Char& me = Char::gI();
      me.cx = 256, me.cy = 200;
      if (k == kShort) GameCanvas::startOKDlg("Bạn đã nhận được 10 xu.");
      if (k == kLong) GameCanvas::startOKDlg(longText());
      if (k == kLinesShown) GameCanvas::startOKDlg(shownLines(longText()));
    }
    return a;
  }();
  return *all;
}

// One frame of a slot: the screen and its dialog, through the batch.
void paintSlot(Alerted& w, SpriteBatch& batch, Graphics& context) {
  SlotScope scope(*w.slot);
  mGraphics g(&context);
  batch.begin();
  w.screen->paint(g);
  if (auto d = GameCanvas::st().currentDialog) d->paint(g);
  batch.end();
}

void BM_AlertsInTurn(benchmark::State& state) {
  Scene& sc = scene();
  GlSpriteBatch& batch = sc.canvas->batch;
  Graphics context(&batch);
  auto& all = alerted();
  // A ratio is the median over the iterations of the two frames' times in one iteration.
  const auto ns = bench::framesInTurn<kShown>(state, [&](int k) {
    glClear(GL_COLOR_BUFFER_BIT);
    paintSlot(all[static_cast<size_t>(k)], batch, context);
    glFinish();
  });
  auto ratio = [&](int a, int b) {
    return bench::RatioReporter::medianRatio(ns[static_cast<size_t>(a)],
                                             ns[static_cast<size_t>(b)]);
  };
  for (int k = 0; k < kShown; ++k) {
    RecordingBatch rec(kW, kH);
    Graphics r(&rec);
    paintSlot(all[static_cast<size_t>(k)], rec, r);
    const std::string name = kNames[k];
    state.counters[name + "_quads"] = static_cast<double>(rec.quads().size());
    const auto& times = ns[static_cast<size_t>(k)];
    state.counters[name + "_us"] = times.empty() ? 0 : bench::RatioReporter::median(times) / 1000;
  }
  state.counters["long_over_short"] = ratio(kLong, kShort);
  state.counters["long_over_lines_shown"] = ratio(kLong, kLinesShown);
}
BENCHMARK(BM_AlertsInTurn)
    ->Arg(0)
    ->Arg(1)
    ->MinTime(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_ArrivalOf60000Characters(benchmark::State& state) {
  Scene& sc = scene();
  SlotScope scope(*sc.slot);
  for (auto _ : state) GameCanvas::startOKDlg(longText());
}
BENCHMARK(BM_ArrivalOf60000Characters)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return qel::bench::runBenchmarks(argc, argv, [](const qel::bench::RatioReporter& reporter) {
    if (auto r = reporter.ratio("BM_AlertOf60000Characters/real_time", "BM_ShortAlert/real_time"))
      std::printf("frame with an alert of 60,000 characters / with a short alert: ratio=%.2f\n",
                  *r);
    if (auto r = reporter.ratio("BM_AlertOf60000Characters/real_time",
                                "BM_AlertOfTheLinesShown/real_time"))
      std::printf(
          "frame with an alert of 60,000 characters / with an alert of its shown lines: "
          "ratio=%.2f\n",
          *r);
    const std::string inOrder = "BM_AlertsInTurn/0/min_time:3.000/real_time";
    const std::string reordered = "BM_AlertsInTurn/1/min_time:3.000/real_time";
    const struct {
      const char *key, *caption;
    } pairs[] = {{"long_over_short", "with a short alert"},
                 {"long_over_lines_shown", "with an alert of its shown lines"}};
    for (const auto& p : pairs) {
      auto ahead = reporter.counter(inOrder, p.key);
      auto reversed = reporter.counter(reordered, p.key);
      if (!ahead && !reversed) continue;
      std::printf(
          "frame with an alert of 60,000 characters / %s, in turn: ratio=%.2f "
          "reordered_ratio=%.2f quads=%.0f/%.0f\n",
          p.caption, ahead.value_or(0), reversed.value_or(0),
          reporter.counter(inOrder, "long_60000_quads").value_or(0),
          reporter
              .counter(inOrder, std::string(p.key) == "long_over_short" ? "short_quads"
                                                                        : "lines_shown_quads")
              .value_or(0));
    }
  });
}
