// The item cell on the recording batch: the background of each level, the comets that run round
// the cell, the animation of levels 17 and above, the new-item backdrop and the icon's frame.
#include <gtest/gtest.h>

#include "host/GameCanvas.h"
#include "platform/Log.h"
#include "render/Sprite.h"
#include "screen/ItemWindowsTestSupport.h"
#include "world/ItemTemplate.h"

namespace qel {
namespace {

using test::ItemWindowsTest;
namespace windows = test::windows;

constexpr int kX = 40, kY = 60;  // the cell's corner; its side is 28

struct Head {
  float x, y;
  uint32_t rgb;
};

TEST_F(ItemWindowsTest, CellBackgroundsAndCometsByLevel) {
  struct Case {
    const char* name;
    int type, upgrade, bonus;
    bool locked;
    int tick;
    int64_t background;  // -1: none
    float side;
    bool slotFrame;
    std::vector<Head> heads;
  } cases[] = {
      {"gem kin: the icon alone", 30, 10, 0, false, 0, -1, 0, false, {}},
      {"+0", 3, 0, 0, false, 0, 0x002F33, 26, true, {}},
      {"+0 locked", 3, 0, 0, true, 0, 0x001919, 26, true, {}},
      {"+3 previewed one higher",
       3,
       3,
       1,
       false,
       0,
       0x092B09,
       27,
       true,
       {{40, 60, 0x00B300}, {66, 86, 0x0048FF}}},
      {"+12: two purple comets",
       3,
       12,
       0,
       false,
       0,
       0x320033,
       27,
       true,
       {{40, 60, 0xCE00FF}, {66, 86, 0xCE00FF}}},
      {"+16: four red comets",
       3,
       16,
       0,
       false,
       0,
       0x66000A,
       27,
       true,
       {{40, 60, 0xFF0019}, {66, 86, 0xFF0019}, {40, 86, 0xFF0019}, {66, 60, 0xFF0019}}},
      {"+1 a lap later", 3, 1, 0, false, 104, 0x002F33, 26, true, {{40, 60, 0x0048FF}}},
      {"+1 half a lap on", 3, 1, 0, false, 52, 0x002F33, 26, true, {{66, 86, 0x0048FF}}},
      {"+8: orange, and green opposite",
       3,
       8,
       0,
       false,
       0,
       0x331200,
       27,
       true,
       {{40, 60, 0xFF7F00}, {66, 86, 0x00B300}}},
  };
  iconOf(1);
  for (const Case& c : cases) {
    batch.clear();
    tick(c.tick);
    auto it = windows::item(1, c.type, c.upgrade, c.locked);
    screen->paintItem(g, *it, kX, kY, c.bonus, 0);
    const auto squares = quadsSized(c.side, c.side);
    if (c.background < 0) {
      EXPECT_TRUE(quadsSized(26, 26).empty() && quadsSized(27, 27).empty()) << c.name;
    } else {
      ASSERT_EQ(squares.size(), c.side == 26 ? 2u : 1u) << c.name;  // 26: the frame too
      EXPECT_EQ(squares[0].x, kX + 1) << c.name;
      EXPECT_EQ(squares[0].y, kY + 1) << c.name;
      EXPECT_TRUE(near(rgbOf(batch.quads()[0]), static_cast<uint32_t>(c.background))) << c.name;
    }
    EXPECT_EQ(!drawnIn(kFrameRgb).empty(), c.slotFrame) << c.name;
    const auto heads = quadsSized(2, 2);
    ASSERT_EQ(heads.size(), c.heads.size()) << c.name;
    for (const Head& h : c.heads) {
      bool found = false;
      for (const RectF& r : fills(h.rgb)) found = found || (r.x == h.x && r.y == h.y && r.w == 2);
      EXPECT_TRUE(found) << c.name << " head at " << h.x << "," << h.y;
    }
    // The icon centred on the cell, always.
    ASSERT_EQ(drawnIn(kIconRgb).size(), 1u) << c.name;
    EXPECT_EQ(drawnIn(kIconRgb)[0].x, kX + 14 - 6) << c.name;
  }
}

TEST_F(ItemWindowsTest, TheTailTrailsFourFramesAParticleFromTheLastLap) {
  // Just after the tick went back to 0, the tail sits on the path's last stretch.
  tick(0);
  auto it = windows::item(1, 3, 1);
  screen->paintItem(g, *it, kX, kY, 0, 0);
  const struct {
    int particle;
    float x, y;
    uint32_t rgb;
  } tail[] = {{1, 41, 65, 0x0041E5}, {2, 41, 69, 0x003ACC}, {5, 41, 81, 0x002480}};
  for (const auto& p : tail) {
    bool found = false;
    for (const RectF& r : fills(p.rgb)) found = found || (r.x == p.x && r.y == p.y && r.w == 1);
    EXPECT_TRUE(found) << "particle " << p.particle;
  }
  EXPECT_EQ(quadsSized(1, 1).size(), 5u);
}

TEST_F(ItemWindowsTest, LevelsFromSeventeenShowTheirAnimation) {
  auto& c = GameCanvas::st();
  // Four rows of two frames each, every frame its own colour; the body rows differ.
  auto frames = [&](uint32_t base) {
    std::vector<std::vector<std::shared_ptr<Sprite>>> rows(4);
    for (int k = 0; k < 4; ++k)
      for (int f = 0; f < 2; ++f)
        rows[static_cast<size_t>(k)].push_back(std::make_shared<Sprite>(
            plain(30, 30, base + static_cast<uint32_t>(0x20 * k + 0x08 * f))));
    return rows;
  };
  c.resItem20 = frames(0x202000);
  c.resItem20Body = frames(0x800000);
  c.resItem20[1].clear();  // level 18 without frames
  struct Case {
    const char* name;
    int upgrade, tab, tick;
    int64_t frame;  // the colour of the frame drawn; -1 none
    float tint;     // its red, green and blue, for the white and grey tints
  } cases[] = {
      {"+17 in the equipment tab", 17, 4, 0, 0x800000, 1},
      {"+17 in the equipment tab, a tick on", 17, 4, 1, 0x800000, 1},
      {"+17 two ticks on", 17, 4, 2, 0x800008, 1},
      {"+17 in the bag", 17, 0, 0, 0x202000, 1},
      {"+20 grey", 20, 0, 0, 0x202060, 0xBF / 255.0f},
      {"+25 as +20", 25, 0, 3, 0x202068, 0xBF / 255.0f},
      {"+18 without frames: the square alone", 18, 0, 0, -1, 0},
  };
  for (const Case& k : cases) {
    batch.clear();
    tick(k.tick);
    s().indexMenu = k.tab;
    auto it = windows::item(1, 3, k.upgrade);
    screen->paintItem(g, *it, kX, kY, 0, 0);
    const auto black = quadsSized(27, 27);
    ASSERT_EQ(black.size(), 1u) << k.name;
    EXPECT_TRUE(near(rgbOf(batch.quads()[0]), 0x000000)) << k.name;
    EXPECT_TRUE(drawnIn(kFrameRgb).empty()) << k.name;
    EXPECT_TRUE(quadsSized(2, 2).empty() && quadsSized(1, 1).empty()) << k.name;
    const auto shown = quadsSized(30, 30);
    if (k.frame < 0) {
      EXPECT_TRUE(shown.empty()) << k.name;
      continue;
    }
    ASSERT_EQ(shown.size(), 1u) << k.name;
    EXPECT_EQ(shown[0].x, kX + 14 - 15) << k.name;
    for (const Recorded& q : batch.quads()) {
      if (q.bounds().w != 30) continue;
      EXPECT_TRUE(near(rgbOf(q), static_cast<uint32_t>(k.frame)))
          << k.name << std::hex << " " << rgbOf(q);
      EXPECT_FLOAT_EQ(q.color.r, k.tint) << k.name;
      EXPECT_FLOAT_EQ(q.color.g, k.tint) << k.name;
    }
  }
}

TEST_F(ItemWindowsTest, TheIconStepsItsFrameEverySixthTickBehindTheNewItemBackdrop) {
  iconOf(1, 12, 36);  // three frames of 12 x 12
  auto it = windows::item(1, 3, 0);
  struct Step {
    int tick, frame;
  } steps[] = {{5, 0}, {6, 1}, {6, 2}, {7, 2}, {12, 0}};
  for (const Step& st : steps) {
    tick(st.tick);
    screen->paintItem(g, *it, kX, kY, 0, 0);
    EXPECT_EQ(it->indexFrame, st.frame) << st.tick;
  }
  // A new item (an option of template 155) shows the backdrop under its icon.
  batch.clear();
  EXPECT_TRUE(drawnIn(kBackRgb).empty());
  windows::addOption(*it, 155, 1);
  screen->paintItem(g, *it, kX, kY, 0, 0);
  ASSERT_EQ(drawnIn(kBackRgb).size(), 1u);
  EXPECT_EQ(drawnIn(kBackRgb)[0].x, kX + 14 - 10);
  // An item without a template: its background, no icon, nothing printed.
  LogCapture log;
  batch.clear();
  it->template_.reset();
  screen->paintItem(g, *it, kX, kY, 0, 0);
  EXPECT_FALSE(fills(0x002F33).empty());
  EXPECT_TRUE(drawnIn(kIconRgb).empty());
  EXPECT_EQ(log.err(), "");
}

}  // namespace
}  // namespace qel
