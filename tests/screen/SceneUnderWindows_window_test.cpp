// The whole in-game frame with the OpenGL backend in a hidden window (run under xvfb-run), at
// zoom 1 and zoom 2, over a busy scene (a floor of ground items from edge to edge, flying texts,
// the display): every window of the item windows' fixture, and the wide window with the details
// panel beside the bag, reads back the same pixel for pixel whether the scene under the first
// window's opaque panel is left undrawn or drawn and painted over; the bag, the shops, the
// details over the bag and the list windows do leave quads undrawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "fixture/ItemWindowsFixture.h"
#include "host/GameCanvas.h"
#include "peer/DataRoad.h"
#include "platform/Clock.h"
#include "platform/RMS.h"
#include "platform/Slot.h"
#include "render/Gl.h"
#include "render/GlSpriteBatch.h"
#include "render/GlWindow.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "render/RecordingBatch.h"
#include "render/RenderTestSupport.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "support/Gallery.h"
#include "support/ProcessState.h"
#include "support/TestSupport.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemMap.h"
#include "world/TileMap.h"
#include "world/WorldTestSupport.h"

namespace qel {
namespace {

namespace windows = test::windows;

constexpr int kW = 400, kH = 300, kMaxZoom = 2;

GlWindow& window() {
  static GlWindow* w = new GlWindow({.width = kW * kMaxZoom,
                                     .height = kH * kMaxZoom,
                                     .title = "scene under windows",
                                     .visible = false,
                                     .swapInterval = 0});
  return *w;
}

// The windows whose first painter fills its popup, so that the scene under it goes undrawn.
const std::set<std::string>& covering() {
  static const std::set<std::string> names = {"bag",
                                              "medicine shop",
                                              "bound medicine shop",
                                              "food shop",
                                              "bound food shop, waiting",
                                              "online shop",
                                              "details of a +12 weapon",
                                              "details of a shop good",
                                              "details of a mount part",
                                              "party",
                                              "find party",
                                              "friends",
                                              "zone players",
                                              "wide details over the bag"};
  return names;
}

// The list of windows is checked in kParts runs at each zoom, each run a test in a process of its
// own: the whole list at one zoom took more than a test's time under the sanitizers on a loaded
// machine.
constexpr int kParts = 3;

// The zoom and the run of the list.
class SceneUnderWindowsTest : public ::testing::TestWithParam<std::tuple<int, int>> {
 protected:
  void SetUp() override {
    zoom = std::make_unique<test::ZoomScope>(zoomLevel());
    slot = std::make_unique<Slot>(0);
    scope = std::make_unique<SlotScope>(*slot);
    window().makeCurrent();
    mFont::reload();
    GameCanvas::gI();
    GameCanvas::initGameCanvas();
    test::setCanvasSize(kW, kH);
    screen = std::make_shared<GameScr>();
    auto& s = GameScr::st();
    s.instance = screen;
    s.gW = kW, s.gH = kH, s.gW2 = kW / 2, s.gH2 = kH / 2;
    // Map 5: 40 x 20 tiles, the floor on the last four rows.
    std::vector<int> tiles(40 * 20, 0);
    std::fill(tiles.begin() + 40 * 16, tiles.end(), 1);
    test::loadMap(5, 1, test::mapFileOf(40, 20, tiles));
    windows::seed();
    Char& me = Char::gI();
    me.cx = 300, me.cy = 260;
    GameScr::loadCamera(false);
    // The scripted server's stand-in icons at this zoom: the cell frame, the tab arrow, the
    // stars, the row marker, the party icon and every item icon.
    std::vector<int> pictures = {154, 989, 942, 647, 988};
    for (int id = 625; id <= 642; ++id) pictures.push_back(id);
    for (int id = windows::kIconBase; id < windows::kIconBase + 500; ++id) pictures.push_back(id);
    for (int id : pictures) {
      const peer::Buf b = peer::standInIconPicture(id, zoomLevel());
      RMS::saveRMS(std::to_string(id), Bytes(b.begin(), b.end()));
    }
  }
  int zoomLevel() const { return std::get<0>(GetParam()); }
  void TearDown() override {
    GameScr::st().instance.reset();
    screen.reset();
    scope.reset();
    slot.reset();
    Graphics::clearCache();
    Image::clearCachesForTests();
  }
  // A floor of ground items every 7 game pixels across the whole screen, so that pictures lie
  // wholly under a window, across its edges and outside it; and flying texts over it.
  static void busyScene() {
    auto& s = GameScr::st();
    s.vItemMap.removeAllElements();
    int n = 0;
    for (int y = 6; y < kH + 12; y += 7)
      for (int x = -3; x < kW + 6; x += 7) {
        auto it = std::make_shared<ItemMap>(n, 0, s.cmx + x, s.cmy + y);
        it->template_ = windows::item(n++ % 300, 3, 0)->template_;
        s.vItemMap.addElement(it);
      }
    const Char& me = Char::gI();
    GameScr::startFlyText("-125", me.cx + 30, me.cy - 40, 0);
    GameScr::startFlyText("+40", me.cx - 30, me.cy - 50, 2);
  }
  // One frame of the screen, its tick held so that no picture steps on.
  void paint(mGraphics& g) {
    GameCanvas::st().gameTick = 1;
    screen->paint(g);
  }
  // The frame drawn by the GL batch, read back.
  std::vector<uint8_t> glFrame(bool occlude) {
    GameScr::st().occludeUnderWindows = occlude;
    GlWindow& w = window();
    const int fw = w.framebufferWidth(), fh = w.framebufferHeight();
    GlSpriteBatch batch;
    batch.setView(View::pixels(fw, fh));
    Graphics context(&batch);
    mGraphics g(&context);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    batch.begin();
    paint(g);
    EXPECT_FALSE(batch.occluder()) << "the occluder outlives the frame";
    batch.end();
    glFinish();
    return w.readPixels(0, 0, kW * zoomLevel(), kH * zoomLevel());
  }
  // The quads of the frame, as the recording batch counts them.
  size_t quads(bool occlude) {
    GameScr::st().occludeUnderWindows = occlude;
    GlWindow& w = window();
    RecordingBatch rec(w.framebufferWidth(), w.framebufferHeight());
    Graphics context(&rec);
    mGraphics g(&context);
    rec.begin();
    paint(g);
    rec.end();
    return rec.quads().size();
  }
  // The window opened, the scene laid; the frame with the scene occluded and drawn.
  void check(const std::string& name, const std::function<void()>& open) {
    open();
    busyScene();
    // The first frame reads the icon records, the next ones draw them.
    glFrame(true);
    const std::vector<uint8_t> occluded = glFrame(true), drawn = glFrame(false);
    size_t first = 0;
    EXPECT_EQ(test::differingPixels(occluded, drawn, first), 0u)
        << name << " at zoom " << zoomLevel() << ": first at " << first % (kW * zoomLevel()) << ","
        << first / (kW * zoomLevel());
    const size_t fewer = quads(true), all = quads(false);
    if (covering().count(name))
      EXPECT_LT(fewer, all) << name << " at zoom " << zoomLevel();
    else
      EXPECT_EQ(fewer, all) << name << " at zoom " << zoomLevel();
  }

  ManualClockScope clock;  // the trade's count-down holds still
  std::unique_ptr<test::ZoomScope> zoom;
  std::unique_ptr<Slot> slot;
  std::unique_ptr<SlotScope> scope;
  std::shared_ptr<GameScr> screen;
};

TEST_P(SceneUnderWindowsTest, EveryWindowShowsTheSameWithTheSceneUnderItsPanelUndrawn) {
  const std::vector<windows::Window>& all = windows::list();
  const size_t part = static_cast<size_t>(std::get<1>(GetParam()));
  for (size_t i = all.size() * part / kParts; i < all.size() * (part + 1) / kParts; ++i)
    check(all[i].name, all[i].open);
  if (part + 1 < kParts) return;
  // The wide window of a large touch screen, the details panel beside the bag.
  check("wide details over the bag", [] {
    windows::list().front().open();
    auto& s = GameScr::st();
    auto& c = GameCanvas::st();
    c.isTouch = c.isTouchControl = c.isTouchControlLargeScreen = true;
    s.popupW = 310;
    s.popupX = s.gW / 2 - 155;
    s.inforW = s.inforH = 120;
    GameScr::gI().infoItem = windows::detailedWeapon();
    s.isPaintItemInfo = true;
  });
  // No window: nothing goes undrawn.
  check("no window", [] { windows::closeAll(); });
}

INSTANTIATE_TEST_SUITE_P(Zooms, SceneUnderWindowsTest,
                         ::testing::Combine(::testing::Values(1, 2), ::testing::Range(0, kParts)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                           return "zoom" + std::to_string(std::get<0>(info.param)) + "_part" +
                                  std::to_string(std::get<1>(info.param) + 1);
                         });

}  // namespace
}  // namespace qel
