// The auto-play status lines over the map, painted with the OpenGL backend at zoom 2 in a hidden
// window (run under xvfb-run): each line reads on a translucent dark backing through which the
// map shows, dimmed and with its pattern intact, and the map outside the backings is left as it
// was. The display's other lines read over a white cloud and over the sky alike. Written as
// gallery/status_lines.png and gallery/hud_lines.png in the build tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "autoplay/Code.h"
#include "autoplay/tasks/Auto_TuDanh.h"
#include "host/GameCanvas.h"
#include "host/MotherCanvas.h"
#include "host/QEL.h"
#include "render/Display.h"
#include "render/RecordingBatch.h"
#include "render/RenderTestSupport.h"
#include "screen/GameScr.h"
#include "support/Gallery.h"
#include "ui/ChatManager.h"
#include "ui/Info.h"
#include "world/Char.h"
#include "world/Mob.h"
#include "world/MobTemplate.h"
#include "world/Party.h"
#include "world/TileMap.h"
#include "world/WindowTestSupport.h"

namespace qel {
namespace {

constexpr int kZoom = 2, kPanelW = 256, kPanelH = 300;
constexpr int kPixW = kPanelW * kZoom, kPixH = kPanelH * kZoom;
// The stand-in map: a checkerboard of two cells of 3 x 3 game pixels.
constexpr int kGrass = 0x3C9E4A, kSand = 0xE8C890, kCell = 3;

GlWindow& window() {
  static GlWindow* w = new GlWindow({.width = kPixW,
                                     .height = kPixH,
                                     .title = "status lines",
                                     .visible = false,
                                     .swapInterval = 0});
  return *w;
}

void paintMap(mGraphics& g) {
  for (int y = 0; y < kPanelH; y += kCell)
    for (int x = 0; x < kPanelW; x += kCell) {
      g.setColor((x / kCell + y / kCell) % 2 ? kSand : kGrass);
      g.fillRect(x, y, kCell, kCell);
    }
}

struct Pixel {
  int r, g, b;
};

class StatusLinesWindowTest : public test::WindowWorldTest {
 protected:
  StatusLinesWindowTest() : WindowWorldTest(window, kZoom, kPanelW, kPanelH) {}
  void SetUp() override {
    WindowWorldTest::SetUp();
    // The column's height on the screen follows the display's: this window's.
    oldW = Display::WIDTH(), oldH = Display::HEIGHT();
    Display::setSize(kPixW, kPixH);
    auto& c = GameCanvas::st();
    c.isTouch = c.isTouchControl = true;
    c.isTouchControlSmallScreen = c.isTouchControlLargeScreen = false;
    Info::st().hI = 0;
    screen = std::make_shared<GameScr>();
    GameScr::st().instance = screen;
    GameScr::loadCamera(false);
    GameScr::loadInforBar();
  }
  void TearDown() override {
    Code::st().auto_.reset();
    GameScr::st().instance.reset();
    Display::setSize(oldW, oldH);
    WindowWorldTest::TearDown();
  }
  static Pixel at(const std::vector<uint8_t>& p, int px, int py) {
    const size_t i = (static_cast<size_t>(py) * kPixW + static_cast<size_t>(px)) * 4;
    return {p[i], p[i + 1], p[i + 2]};
  }
  std::shared_ptr<GameScr> screen;
  int oldW = 0, oldH = 0;
};

TEST_F(StatusLinesWindowTest, TheLinesReadOverTheMapAndTheMapShowsThroughTheirBackings) {
  auto task = std::make_shared<Auto_TuDanh>();
  task->autoStartTime = Clock::now() - 10'000;
  Code::st().auto_ = task;
  const int B = QEL::HEIGHT() / std::max(MotherCanvas::gI().zoomLevel, 1) / 3;
  const mFont& font = mFont::tahoma_7_yellow();
  // The lines at their places (x 10, B + their offsets) and the backing each reads on: two
  // pixels either side of the text and its shadow, one line pitch high.
  struct Line {
    std::string text;
    int dy;
  };
  const std::vector<Line> lines = {{task->toString(), 10},
                                   {"HS bằng lượng: Tắt", 22},
                                   {"Hang động: Tắt/Tắt", 34},
                                   {"Lọc đồ: Tắt", 46},
                                   {"Yên/h: 0/h", 58}};
  struct Area {
    int x0, y0, x1, y1;  // window pixels, end exclusive
    bool holds(int px, int py) const { return px >= x0 && px < x1 && py >= y0 && py < y1; }
  };
  std::vector<Area> backings;
  for (const Line& l : lines) {
    const int y = B + l.dy;
    backings.push_back({(10 - 2) * kZoom, (y - 1) * kZoom, (10 + font.getWidth(l.text) + 3) * kZoom,
                        (y + 11) * kZoom});
    ASSERT_LE(backings.back().y1, kPixH) << l.text;
  }

  const std::vector<uint8_t> map = test::glPanel(window(), kPixW, kPixH, paintMap);
  const std::vector<uint8_t> over = test::glPanel(window(), kPixW, kPixH, [&](mGraphics& g) {
    paintMap(g);
    screen->paintAutoStatus(g);
  });
  test::writeGallerySheet({map, over}, kPixW, kPixH, 2, "status_lines.png");

  // Outside the backings the map is untouched.
  size_t changed = 0;
  for (int py = 0; py < kPixH; ++py)
    for (int px = 0; px < kPixW; ++px) {
      if (std::any_of(backings.begin(), backings.end(),
                      [&](const Area& a) { return a.holds(px, py); }))
        continue;
      const Pixel a = at(map, px, py), b = at(over, px, py);
      if (a.r != b.r || a.g != b.g || a.b != b.b) ++changed;
    }
  EXPECT_EQ(changed, 0u) << "map pixels changed outside the lines' backings";

  for (size_t k = 0; k < lines.size(); ++k) {
    SCOPED_TRACE(lines[k].text);
    const Area& a = backings[k];
    // Off the letters, each map pixel shows through dimmed by one factor, so that the cells keep
    // their pattern; the letters stand out bright above the dimmed map.
    int dimmed = 0, bright = 0, total = 0, sandN = 0, grassN = 0;
    double grass = 0, sand = 0;
    for (int py = a.y0; py < a.y1; ++py)
      for (int px = a.x0; px < a.x1; ++px) {
        ++total;
        const Pixel m = at(map, px, py), o = at(over, px, py);
        const double f = m.g > 0 ? static_cast<double>(o.g) / m.g : 0;
        const bool same = std::abs(o.r - m.r * f) <= 3 && std::abs(o.b - m.b * f) <= 3;
        if (same && f > 0.2 && f < 0.5) {
          ++dimmed;
          const bool isSand = m.r > 128;
          (isSand ? sand : grass) += o.r + o.g + o.b;
          ++(isSand ? sandN : grassN);
        }
        if (o.r > 200 && o.g > 180 && o.b < 120) ++bright;
      }
    EXPECT_GT(dimmed, total / 2) << "the map shows through the backing";
    ASSERT_GT(sandN, 0);
    ASSERT_GT(grassN, 0);
    EXPECT_GT(sand / sandN, grass / grassN + 60) << "the cells still differ";
    EXPECT_GE(bright, 20) << "the line's letters";
  }
}

// The display's lines down the left edge (a reminder, a notice, the quest place, the focus
// line) and the party rows down the right edge, over one of the client's white clouds and over
// its sky: in each line's glyph area, pixels of the letters stand out from the colour around
// them (the local background, the area's commonest colour) by 4.5:1 or more. Written as
// gallery/hud_lines.png.
TEST_F(StatusLinesWindowTest, TheDisplaysLinesReadOverACloudAndOverTheSky) {
  Char& me = Char::gI();
  me.isHuman = true;
  me.clevel = 5;
  me.pPoint = 3;
  me.ctaskId = 0;
  GameScr::st().mapTasks = {Bytes{10}};
  auto& map = TileMap::st();
  map.mapNames.assign(11, "");
  map.mapNames[10] = "Map10";
  ChatManager::st().isMessagePt = true;
  GameCanvas::st().gameTick = 0;  // the notice in its yellow
  auto& mobs = Mob::st().arrMobTemplate;
  mobs.assign(2, nullptr);
  mobs[1] = std::make_shared<MobTemplate>();
  mobs[1]->name = "Mob1";
  auto mob = std::make_shared<Mob>();
  mob->templateId = 1, mob->level = 1, mob->hp = 100, mob->maxHp = 100;
  me.mobFocus = mob;
  auto& party = GameScr::st().vParty;
  party.addElement(std::make_shared<Party>(1, 10, "Bình", 1));
  party.elementAt(0)->c = std::make_shared<Char>();
  party.elementAt(0)->level = 0;
  party.addElement(std::make_shared<Party>(1, 10, "Lan", 1));
  party.elementAt(1)->c.reset();
  const std::vector<std::string> lines = {"+3 điểm tiềm năng", "Tin nhắn nhóm", "Nhận NV ở Map10",
                                          "Mob1 lv1: 100/100", "Bình(0)",       "Lan"};
  GameCanvas::loadBG(0);
  const int sky = GameCanvas::st().skyColor;
  auto hud = [&](mGraphics& g, int under) {
    g.setColor(under);
    g.fillRect(0, 0, kPanelW, kPanelH);
    screen->paintCharInfo(g);
    screen->paintStatusColumn(g);
  };
  // Each line's glyph area in window pixels, from a recorded paint of the same frame.
  struct Area {
    int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
  };
  std::map<std::string, Area> areas;
  {
    RecordingBatch rec(kPixW, kPixH);
    Graphics context(&rec);
    mGraphics g(&context);
    rec.begin();
    hud(g, 0xFFFFFF);
    rec.end();
    for (size_t i = 0; i < rec.items.size(); ++i) {
      const Recorded& mark = rec.items[i];
      if (mark.kind != Recorded::Kind::text ||
          std::find(lines.begin(), lines.end(), mark.text) == lines.end())
        continue;
      Area& a = areas[mark.text];
      for (size_t k = i + 1; k < rec.items.size() && rec.items[k].kind == Recorded::Kind::quad &&
                             rec.items[k].texture && rec.items[k].texture->width() > 1;
           ++k) {
        const RectF b = rec.items[k].bounds();
        a.x0 = std::min(a.x0, static_cast<int>(b.x));
        a.y0 = std::min(a.y0, static_cast<int>(b.y));
        a.x1 = std::max(a.x1, static_cast<int>(std::ceil(b.x + b.w)));
        a.y1 = std::max(a.y1, static_cast<int>(std::ceil(b.y + b.h)));
      }
    }
  }
  std::vector<std::vector<uint8_t>> panels;
  for (const int under : {0xFFFFFF, sky}) {
    SCOPED_TRACE(testing::Message() << "over " << std::hex << under);
    panels.push_back(test::glPanel(window(), kPixW, kPixH, [&](mGraphics& g) { hud(g, under); }));
    const std::vector<uint8_t>& px = panels.back();
    for (const std::string& text : lines) {
      SCOPED_TRACE(text);
      ASSERT_TRUE(areas.count(text)) << "not painted";
      const Area& a = areas[text];
      ASSERT_LT(a.x0, a.x1);
      ASSERT_GE(a.x0, 0);
      ASSERT_LE(a.x1, kPixW);
      ASSERT_LE(a.y1, kPixH);
      auto rgb = [&](int x, int y) {
        const Pixel p = at(px, x, y);
        return static_cast<uint32_t>(p.r << 16 | p.g << 8 | p.b);
      };
      std::map<uint32_t, int> seen;
      for (int y = a.y0; y < a.y1; ++y)
        for (int x = a.x0; x < a.x1; ++x) ++seen[rgb(x, y)];
      const uint32_t around =
          std::max_element(seen.begin(), seen.end(), [](const auto& l, const auto& r) {
            return l.second < r.second;
          })->first;
      int readable = 0;
      for (int y = a.y0; y < a.y1; ++y)
        for (int x = a.x0; x < a.x1; ++x) readable += test::contrast(rgb(x, y), around) >= 4.5;
      EXPECT_GE(readable, 20) << "letters on " << std::hex << around;
    }
  }
  test::writeGallerySheet(panels, kPixW, kPixH, 2, "hud_lines.png");
  party.removeAllElements();
  me.mobFocus.reset();
  ChatManager::st().isMessagePt = false;
}

}  // namespace
}  // namespace qel
