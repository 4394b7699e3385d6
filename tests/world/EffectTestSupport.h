#pragma once
// Fixtures of the effect tests: a bound and locked slot on the manual clock at zoom level 1 with
// a game view, a temporary home for records, a recording drawing context, the requests the slot
// queued, small pictures and effect templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "host/GameCanvas.h"
#include "net/Message.h"
#include "net/SendQueue.h"
#include "platform/ByteStream.h"
#include "platform/Clock.h"
#include "platform/RMS.h"
#include "platform/Res.h"
#include "platform/Slot.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "render/RecordingBatch.h"
#include "render/RenderTestSupport.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "support/ProcessState.h"
#include "support/TestSupport.h"
#include "world/Char.h"
#include "world/Effect2.h"
#include "world/EffectCharPaint.h"

namespace qel::test {

// A request taken from the send queue: command, sub-command (first payload byte) and the rest.
struct Sent {
  int command = 0;
  Bytes payload;
  bool operator==(const Sent&) const = default;
};

// A PNG of w x h pixels of one colour (0xRRGGBBAA).
inline Bytes solidPng(int w, int h, uint32_t rgba = 0x336699FF) {
  return pngBytes(w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, rgba));
}

class WorldTest : public ::testing::Test {
 protected:
  static constexpr int kViewW = 400, kViewH = 300;

  void SetUp() override {
    Image::clearCachesForTests();
    Res::init();
    setCanvasSize(kViewW, kViewH);
    camera(0, 0);
    batch.begin();
  }
  void TearDown() override {
    SendQueue::gI().clear();
    Image::clearCachesForTests();
  }

  // The camera's top-left corner; the view is kViewW x kViewH.
  static void camera(int cmx, int cmy) {
    auto& s = GameScr::st();
    s.cmx = cmx;
    s.cmy = cmy;
    s.gW = kViewW;
    s.gH = kViewH;
  }
  static void tick(int t) { GameCanvas::st().gameTick = t; }
  static EffectList& effects() { return Effect2::st().vEffect2; }

  // Every request queued since the last call, oldest first.
  static std::vector<Sent> sent() {
    std::vector<Sent> out;
    while (auto m = SendQueue::gI().pollFirst()) out.push_back({m->command, m->getData()});
    return out;
  }
  // The effect template id of efs with one small image per frame: frame k shows image
  // firstImage + k at offset (dx, dy).
  static void efsTemplate(int id, int frames, int idEf = 0, int firstImage = 900, int dx = 0,
                          int dy = 0) {
    auto& efs = GameScr::st().efs;
    if (static_cast<int>(efs.size()) <= id) efs.resize(static_cast<size_t>(id) + 1);
    auto e = std::make_shared<EffectCharPaint>();
    e->idEf = idEf;
    for (int k = 0; k < frames; ++k) {
      auto f = std::make_shared<EffectInfoPaint>();
      f->idImg = firstImage + k;
      f->dx = dx;
      f->dy = dy;
      e->arrEfInfo.push_back(f);
    }
    efs[static_cast<size_t>(id)] = e;
  }
  // A small image (an icon record) of w x h opaque pixels that draws at once.
  static void icon(int id, int w = 4, int h = 4) { RMS::saveRMS(std::to_string(id), png(w, h)); }
  static Bytes png(int w, int h) { return solidPng(w, h); }
  // A character of the map at (x, y).
  static std::shared_ptr<Char> character(int id, int x, int y, bool onMap = true) {
    auto c = std::make_shared<Char>();
    c->charID = id;
    c->cx = x;
    c->cy = y;
    if (onMap) GameScr::st().vCharInMap.addElement(c);
    return c;
  }
  // The quads drawn since the last call.
  std::vector<Recorded> drawn() {
    auto q = batch.quads();
    batch.clear();
    return q;
  }
  // Whether a quad shows its region mirrored left to right.
  static bool mirrored(const Recorded& q) {
    auto [lo, hi] = std::minmax_element(q.v.begin(), q.v.end(),
                                        [](const Vertex& a, const Vertex& b) { return a.x < b.x; });
    return lo->u > hi->u;
  }

  ProcessStateScope process;  // no fonts or pictures of another zoom or window
  TempHome home;
  ManualClockScope clock;
  Slot slot{0};
  SlotScope scope{slot};
  ZoomScope zoom{1};
  RecordingBatch batch{1024, 600};
  Graphics context{&batch};
  mGraphics g{&context};
};

}  // namespace qel::test
