// The frame painters: frames and their bevel, border pictures, the soft-key bar and its
// commands, the message box, the text-field box and the captions fitted to their keys.
#include "ui/Paint.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "host/GameCanvas.h"
#include "host/mScreen.h"
#include "platform/Slot.h"
#include "render/Image.h"
#include "render/Raster.h"
#include "render/RecordingBatch.h"
#include "render/RenderTestSupport.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "support/ProcessState.h"
#include "ui/Command.h"

namespace qel {
namespace {

uint32_t pixelOf(int rgb) {
  Graphics probe(nullptr);
  probe.setColor(rgb);
  return Graphics::colorPixel(probe.r, probe.g, probe.b, probe.a);
}

class FramePaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mFont::reload();
    auto& c = GameCanvas::st();
    test::setCanvasSize(320, 240);
    c.isTouch = false;
    c.imgBorder[0] = GameCanvas::loadImage("/hd/bd0.png");
    c.imgBorder[1] = GameCanvas::loadImage("/hd/bd1.png");
    c.borderConnerW = c.imgBorder[0]->getWidth();
    c.borderConnerH = c.imgBorder[0]->getHeight();
    mScreen::st().cmdH = 26;
    batch.begin();
  }
  std::vector<Recorded> quads() const { return batch.quads(); }
  std::vector<Recorded> texts() const {
    std::vector<Recorded> v;
    for (const auto& r : batch.items)
      if (r.kind == Recorded::Kind::text) v.push_back(r);
    return v;
  }
  static std::shared_ptr<Command> command(const std::string& caption) {
    return std::make_shared<Command>(caption, nullptr, 1);
  }

  Slot slot{0};
  SlotScope scope{slot};
  RecordingBatch batch{400, 300};
  Graphics context{&batch};
  mGraphics g{&context};
};

TEST_F(FramePaintTest, FrameWithoutTouchIsAPanelInThreeOutlines) {
  Paint::paintFrame(10, 20, 100, 50, g);
  test::Raster r(batch, 400, 300);
  const uint32_t panel = pixelOf(Paint::kPanel), black = pixelOf(0), grey = pixelOf(0xD4D4D4),
                 inner = pixelOf(0x574949);
  EXPECT_EQ(r.at(50, 40), panel);
  EXPECT_EQ(r.at(11, 21), panel);
  EXPECT_EQ(r.at(108, 68), panel);
  // Outlines: black (8,18)-(111,71), grey (9,19)-(110,70), inner (10,20)-(109,69).
  for (auto [x, y] : {std::pair{8, 18}, {111, 71}, {8, 71}, {111, 18}, {60, 18}, {8, 40}})
    EXPECT_EQ(r.at(x, y), black) << x << "," << y;
  for (auto [x, y] : {std::pair{9, 19}, {110, 70}, {60, 70}})
    EXPECT_EQ(r.at(x, y), grey) << x << "," << y;
  for (auto [x, y] : {std::pair{10, 20}, {109, 69}, {60, 20}, {10, 50}})
    EXPECT_EQ(r.at(x, y), inner) << x << "," << y;
  EXPECT_EQ(r.coveredBounds(), (std::vector<int>{8, 18, 111, 71}));

  batch.clear();
  Paint::drawCustomDialog(10, 20, 100, 50, g);
  test::Raster d(batch, 400, 300);
  EXPECT_EQ(d.coveredBounds(), (std::vector<int>{8, 18, 112, 72}));
  EXPECT_EQ(d.at(112, 72), black);
  EXPECT_EQ(d.at(111, 71), grey);
}

TEST_F(FramePaintTest, BorderPicturesOnTheTouchInterface) {
  GameCanvas::st().isTouch = true;
  const auto& c = GameCanvas::st();
  const int cw = c.borderConnerW, ch = c.borderConnerH;
  Paint::paintFrameEdges(10, 20, 100, 50, g);
  auto q = quads();
  ASSERT_EQ(q.size(), 12u + 5u);  // three outlines of four fills, four corners, the ornament
  auto tex = c.imgBorder[0]->getTexture();
  struct Box {
    float x, y;
  };
  std::vector<Box> corners;
  for (const auto& item : q)
    if (item.texture == tex) corners.push_back({item.bounds().x, item.bounds().y});
  ASSERT_EQ(corners.size(), 4u);
  EXPECT_EQ(corners[0].x, 6);   // x - 4
  EXPECT_EQ(corners[0].y, 17);  // y - 3
  EXPECT_EQ(corners[1].x, 10 + 100 + 4 - cw);
  EXPECT_EQ(corners[2].y, 20 + 50 + 3 - ch);
  EXPECT_EQ(corners[3].x, 114 - cw);
  EXPECT_EQ(corners[3].y, 73 - ch);
  EXPECT_EQ(q.back().texture, c.imgBorder[1]->getTexture());
  EXPECT_EQ(q.back().bounds().x, 60 - c.imgBorder[1]->getWidth() / 2);
  EXPECT_EQ(q.back().bounds().y, 16);

  // From zoom level 2 the corners sit two pixels out and the ornament is left out.
  test::ZoomScope zoom(2);
  batch.clear();
  Paint::paintFrameEdges(10, 20, 100, 50, g);
  q = quads();
  ASSERT_EQ(q.size(), 16u);
  EXPECT_EQ(q[12].bounds().x, 8 * 2);
  EXPECT_EQ(q[12].bounds().y, 18 * 2);
  EXPECT_EQ(q[15].bounds().y, (20 + 50 + 1 - ch) * 2);
}

TEST_F(FramePaintTest, TouchSoftKeysUseTheFocusedButtonOfKeyTouch) {
  GameCanvas::st().isTouch = true;
  auto l = command("Menu"), m = command("OK"), r = command("Back");
  const GameScrState& scr = GameScr::st();
  for (int focus : {2, -1}) {
    batch.clear();
    mScreen::st().keyTouch = focus;
    Paint::paintSoftKeys(g, l, m, r);
    std::vector<Recorded> buttons;
    for (const auto& q : quads())
      if (q.texture == scr.imgLbtn->getTexture() || q.texture == scr.imgLbtnFocus->getTexture())
        buttons.push_back(q);
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[0].texture, scr.imgLbtn->getTexture());
    EXPECT_EQ(buttons[1].texture, scr.imgLbtn->getTexture());
    EXPECT_EQ(buttons[2].texture,
              focus == 2 ? scr.imgLbtnFocus->getTexture() : scr.imgLbtn->getTexture());
    EXPECT_EQ(buttons[0].bounds().x, 1);
    EXPECT_EQ(buttons[1].bounds().x, 160 - 35);
    EXPECT_EQ(buttons[2].bounds().x, 320 - 71);
    EXPECT_EQ(buttons[0].bounds().y, 240 - 26 + 1);
    auto t = texts();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[1].text, "OK");
  }
}

TEST_F(FramePaintTest, PlacedCommandsPaintThemselvesAndEmptyCaptionsNothing) {
  GameCanvas::st().isTouch = true;
  auto placed = command("Go");
  placed->x = placed->y = 1;
  auto empty = command("");
  empty->x = empty->y = 1;
  Paint::paintSoftKeys(g, placed, empty, nullptr);
  auto q = quads();
  ASSERT_FALSE(q.empty());
  EXPECT_EQ(q[0].texture, GameScr::st().imgLbtn->getTexture());
  EXPECT_EQ(q[0].bounds().x, 1);
  EXPECT_EQ(q[0].bounds().y, 1);
  auto t = texts();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].text, "Go");
  // The caption is centred on the button picture (70 wide), its top at y + 6.
  EXPECT_EQ(t[0].x, 36 - mFont::tahoma_7b_yellow().getWidth("Go") / 2);
  EXPECT_EQ(t[0].y, 7);
}

TEST_F(FramePaintTest, KeySoftKeysAreCaptionsOverTheBand) {
  auto l = command("Left"), m = command("Mid"), r = command("Right");
  Paint::paintSoftKeyBand(g);
  auto band = quads();
  ASSERT_EQ(band.size(), 2u);
  EXPECT_EQ(band[0].bounds().y, 240 - 24);
  EXPECT_EQ(band[0].bounds().h, 25);
  EXPECT_EQ(band[1].bounds().y, 240 - 24 + 1);
  batch.clear();
  Paint::paintSoftKeys(g, l, m, r);
  auto t = texts();
  ASSERT_EQ(t.size(), 3u);
  const mFont& f = mFont::tahoma_8b();
  EXPECT_EQ(t[0].x, 5);
  EXPECT_EQ(t[1].x, 160 - f.getWidth("Mid") / 2);
  EXPECT_EQ(t[2].x, 315 - f.getWidth("Right"));
  EXPECT_EQ(t[0].y, 240 - 26 + 5);
  // A right command with a picture shows the picture right-aligned, centred on h - 11.
  r->img = Image::_createImage(10, 8);
  batch.clear();
  Paint::paintSoftKeys(g, nullptr, nullptr, r);
  auto q = quads();
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0].bounds().x, 305);
  EXPECT_EQ(q[0].bounds().y, 240 - 11 - 4);
  // The touch interface has no band.
  GameCanvas::st().isTouch = true;
  batch.clear();
  Paint::paintSoftKeyBand(g);
  EXPECT_TRUE(batch.items.empty());
}

TEST_F(FramePaintTest, MessageBoxCentresItsLines) {
  Paint::paintLinesFrame(g, 10, 20, 200, 80, {"one", "two"}, nullptr);
  auto t = texts();
  ASSERT_EQ(t.size(), 2u);
  const mFont& f = mFont::tahoma_8b();
  const int fh = f.fontHeight;
  EXPECT_EQ(t[0].x, 110 - f.getWidth("one") / 2);
  EXPECT_EQ(t[0].y, 20 + 20 - fh);
  EXPECT_EQ(t[1].y, 20 + 20 - fh + fh);
  batch.clear();
  Paint::paintLinesFrame(g, 10, 20, 200, 80, {}, nullptr);
  EXPECT_TRUE(texts().empty());
  EXPECT_FALSE(quads().empty());
}

TEST_F(FramePaintTest, TextFieldTiles) {
  const int x = 10, y = 30;
  auto tileXs = [&] {
    std::vector<float> xs;
    for (const auto& q : quads())
      if (q.texture == GameScr::st().imgTf->getTexture()) xs.push_back(q.bounds().x);
    return xs;
  };
  Paint::paintTextField(g, false, x, y, 145, x + 4, y + 6, "abc");
  EXPECT_EQ(tileXs(), (std::vector<float>{10, 10 + 116, 10 + 87, 10 + 29, 10 + 58, 10 + 87}));
  auto q = quads();
  // Tile 0 of the normal field; the text in tahoma_8b, left-aligned.
  EXPECT_FLOAT_EQ(std::min(q[0].v[0].v, q[0].v[2].v), 0.0f);
  EXPECT_EQ(texts().at(0).text, "abc");
  EXPECT_FALSE(context.isClip);

  batch.clear();
  Paint::paintTextFieldClipped(g, true, x, y, 70, 80, x + 4, y + 6, "abc");
  EXPECT_EQ(tileXs(), (std::vector<float>{10, 10 + 41, 10 + 12}));
  q = quads();
  EXPECT_FLOAT_EQ(std::min(q[0].v[0].v, q[0].v[2].v), 3.0f / 6);  // focused tiles 3 to 5
  // The clip stays in force.
  EXPECT_TRUE(context.isClip);
  EXPECT_EQ(context.clipX, x + 3);
  EXPECT_EQ(context.clipY, y + 1);
  EXPECT_EQ(context.clipW, 66);
  EXPECT_EQ(context.clipH, 76);
}

// A fill around a hole that an opaque fill covers after paints the pixels the whole fill would,
// and none under the hole: holes inside, across an edge, over it all, outside it and empty.
TEST_F(FramePaintTest, AFillAroundAHolePaintsWhatTheWholeFillShows) {
  struct Case {
    const char* name;
    int x, y, w, h, hx, hy, hw, hh;
  } cases[] = {
      {"inside", 10, 20, 100, 50, 30, 30, 40, 20},
      {"at the corner", 10, 20, 100, 50, 10, 20, 30, 10},
      {"across the right edge", 10, 20, 100, 50, 90, 25, 50, 10},
      {"over it all", 10, 20, 100, 50, 0, 0, 200, 100},
      {"outside", 10, 20, 100, 50, 150, 20, 10, 10},
      {"empty", 10, 20, 100, 50, 30, 30, 0, 20},
      {"a rectangle of no size", 10, 20, 0, 50, 5, 20, 10, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto paint = [&](bool around) {
      batch.clear();
      g.setColor(0x336699);
      if (around)
        Paint::fillAround(g, c.x, c.y, c.w, c.h, c.hx, c.hy, c.hw, c.hh);
      else
        g.fillRect(c.x, c.y, c.w, c.h);
      test::Raster alone(batch, 400, 300);
      g.setColor(0xFF8000);
      g.fillRect(c.hx, c.hy, c.hw, c.hh);
      return std::make_pair(alone, test::Raster(batch, 400, 300));
    };
    const auto [around, aroundThenHole] = paint(true);
    const auto [whole, wholeThenHole] = paint(false);
    int under = 0, differ = 0;
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 400; ++x) {
        differ += aroundThenHole.at(x, y) != wholeThenHole.at(x, y);
        under +=
            around.covered(x, y) && x >= c.hx && x < c.hx + c.hw && y >= c.hy && y < c.hy + c.hh;
      }
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(under, 0);
  }
}

// A caption fitted to a room w x h in a font, with a step: the lines, the font and the step it is
// drawn in.
struct CaptionCase {
  const char* name;
  std::string caption;
  int w, h;
  const mFont* font;
  int step;
  std::vector<std::string> lines;
  const mFont* drawnIn;
  int drawnStep;
};

// Captions fitted to the room of a key, with the fonts of zoom level 2 (the system fonts and
// their smaller twins) unless a test sets zoom level 1.
class CaptionTest : public ::testing::Test {
 protected:
  static Paint::Caption expectFitted(const CaptionCase& c) {
    SCOPED_TRACE(c.name);
    const Paint::Caption fit = Paint::fitCaption(c.caption, c.w, c.h, *c.font, c.step);
    EXPECT_EQ(fit.lines, c.lines);
    EXPECT_EQ(fit.font, c.drawnIn);
    if (c.drawnIn) {
      EXPECT_EQ(fit.step, c.drawnStep);
    }
    return fit;
  }
  void SetUp() override {
    mFont::reload();
    batch.begin();
  }
  void TearDown() override {
    zoom.reset();
    mFont::reload();
  }
  std::vector<Recorded> texts() const {
    std::vector<Recorded> v;
    for (const auto& r : batch.items)
      if (r.kind == Recorded::Kind::text) v.push_back(r);
    return v;
  }

  test::ProcessStateScope process;  // the zoom and the fonts of the test gone at its end
  std::optional<test::ZoomScope> zoom{std::in_place, 2};
  Slot slot{0};
  SlotScope scope{slot};
  RecordingBatch batch{1024, 600};
  Graphics context{&batch};
  mGraphics g{&context};
};

TEST_F(CaptionTest, OneLineThenLinesOfWholeWordsThenTheSmallerFont) {
  const mFont& yellow = mFont::tahoma_7b_yellow();
  const mFont& white = mFont::tahoma_7_white();
  const mFont& grey = mFont::tahoma_7_grey();
  const mFont& bold = mFont::tahoma_7b_white();
  const CaptionCase cases[] = {
      {"one line",
       "Quên mật khẩu",
       64,
       22,
       &yellow,
       0,
       {"Quên mật khẩu"},
       &yellow,
       yellow.fontHeight},
      {"two lines",
       "Forgot password",
       64,
       22,
       &yellow,
       0,
       {"Forgot", "password"},
       &yellow,
       yellow.fontHeight},
      // Two lines of 10 with a pixel clear above and below take 22.
      {"too low for two lines",
       "Forgot password",
       64,
       21,
       &yellow,
       0,
       {"Forgot password"},
       &yellow.smaller(),
       yellow.smaller().fontHeight},
      {"as few lines as the words take",
       "Bảo vệ tài khoản",
       43,
       43,
       &bold,
       14,
       {"Bảo vệ tài", "khoản"},
       &bold,
       14},
      {"a value box",
       "LV: 100",
       27,
       19,
       &white,
       0,
       {"LV: 100"},
       &white.smaller(),
       white.smaller().fontHeight},
      // A word wider than the room in the font: the smaller one, keeping the step's gap.
      {"line feeds",
       "dây\nchuyền",
       27,
       27,
       &grey,
       12,
       {"dây", "chuyền"},
       &grey.smaller(),
       12 - grey.fontHeight + grey.smaller().fontHeight},
      {"a word wider than the room stays whole",
       "Chuyển hóa",
       12,
       40,
       &white,
       0,
       {"Chuyển", "hóa"},
       &white.smaller(),
       white.smaller().fontHeight},
      {"nothing", "", 64, 22, &yellow, 0, {}, nullptr, 0},
  };
  for (const CaptionCase& c : cases) expectFitted(c);
  // The smaller font is smaller: the captions the cases move to it fit their rooms there.
  EXPECT_LE(yellow.smaller().getWidth("Forgot password"), 64);
  EXPECT_LE(white.smaller().getWidth("LV: 100"), 27);
  EXPECT_LE(grey.smaller().getWidth("chuyền"), 27);
  EXPECT_GT(grey.getWidth("chuyền"), 27);
}

// At zoom level 1 the pixel fonts' smaller twins are the small pixel family: the captions of the
// beast tab's slots and the auto-play panel's value boxes that their font cannot fit take it, on
// one line where it fits; what fits stays in the font.
TEST_F(CaptionTest, AtZoomLevelOneTheSmallerPixelFontTakesWhatTheFontCannotFit) {
  zoom.reset();
  zoom.emplace(1);
  mFont::reload();
  const mFont& white = mFont::tahoma_7_white();
  const mFont& grey = mFont::tahoma_7_grey();
  ASSERT_TRUE(white.isBitmap());
  ASSERT_NE(&white.smaller(), &white);
  const mFont& small = grey.smaller();
  // The small family's marks rise above a line's top: its two lines stand a row clear of each
  // other's tails and marks.
  ASSERT_GT(small.markRise, 0);
  const int smallStep = small.fontHeight + small.markRise + 1;
  const CaptionCase cases[] = {
      // A value box's room.
      {"a level",
       "LV: 30",
       27,
       19,
       &white,
       0,
       {"LV: 30"},
       &white.smaller(),
       white.smaller().fontHeight},
      {"a high level", "LV: 100", 27, 19, &grey, 0, {"LV: 100"}, &small, small.fontHeight},
      {"a percentage", "30%", 27, 19, &white, 0, {"30%"}, &white, white.fontHeight},
      {"a food level", "70", 27, 19, &grey, 0, {"70"}, &grey, grey.fontHeight},
      // A beast slot's room, a pixel clear of the outline at the sides.
      {"necklace", "dây\nchuyền", 25, 27, &grey, 12, {"dây", "chuyền"}, &small, smallStep},
      {"claw", "móng\nvuốt", 25, 27, &grey, 12, {"móng", "vuốt"}, &small, smallStep},
      {"treasure", "thú\nbảo", 25, 27, &grey, 12, {"thú", "bảo"}, &grey, 12},
      {"chain", "xích", 25, 27, &grey, 12, {"xích"}, &grey, 12},
  };
  for (const CaptionCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Paint::Caption fit = expectFitted(c);
    ASSERT_TRUE(fit.font);
    // Every line within the room's width, and the lines within its height.
    for (const std::string& line : fit.lines) EXPECT_LE(fit.font->getWidth(line), c.w) << line;
    const int n = static_cast<int>(fit.lines.size());
    EXPECT_LE((n - 1) * fit.step + fit.font->fontHeight, c.h);
    // The marks of the top line stay inside the room as the lines are centred in it.
    EXPECT_GE((c.h - ((n - 1) * fit.step + fit.font->fontHeight)) / 2, fit.font->markRise);
  }
}

TEST_F(CaptionTest, TheLinesAreCentredInTheRoom) {
  const mFont& yellow = mFont::tahoma_7b_yellow();
  const float z = 2, down = yellow.f->yAddFont;
  // Two lines of 10: the block of 20 centred in the 22 of the room.
  Paint::paintCaption(g, "Forgot password", 10, 20, 64, 22, yellow);
  std::vector<Recorded> t = texts();
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].text, "Forgot");
  EXPECT_EQ(t[1].text, "password");
  for (const Recorded& r : t) EXPECT_EQ(r.x, (10 + 32) * z);
  EXPECT_EQ(t[0].y, (21 + down) * z);
  EXPECT_EQ(t[1].y, (31 + down) * z);
  // One line: its height centred.
  batch.clear();
  Paint::paintCaption(g, "OK", 10, 20, 64, 22, yellow);
  t = texts();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].x, (10 + 32) * z);
  EXPECT_EQ(t[0].y, (20 + (22 - yellow.fontHeight) / 2 + down) * z);
}

}  // namespace
}  // namespace qel
