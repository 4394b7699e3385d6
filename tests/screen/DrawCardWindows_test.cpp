// The lucky-draw and card-flip windows on the recording batch: the draw's time text, chance bar
// and tagged lines with and without a title; the cards before and after a flip, by time; and
// both painters over 600 frames leave the send queue and the windows' state as they were.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "autoplay/Code.h"
#include "autoplay/tasks/AutoLatHinh.h"
#include "screen/TextPaintTestSupport.h"
#include "ui/Command.h"
#include "ui/mResources.h"
#include "world/ItemTemplates.h"

namespace qel {
namespace {

using test::TextPaintTest;
namespace windows = test::windows;

constexpr uint32_t kRed = 0xFF0000, kFaceRgb = 0xC02020;
[[maybe_unused]] constexpr uint32_t kBackRgb = 0x20C020;  // clang counts its uses as constants
constexpr uint32_t kItemRgb = 0x2020C0, kPlaceholderRgb = 0xC0C020;
constexpr int kCardItem = 300, kPlaceholder = 242;

class DrawWindowTest : public TextPaintTest {
 protected:
  void SetUp() override {
    TextPaintTest::SetUp();
    s().isPaintVXMM = true;
    s().scrMain->cmy = 0;
    screen->textsTitle.clear();
    screen->texts = {"c3Giải thưởng: 1.000.000 Xu", "Người chơi: 12", "", "c0Người thắng: Kiếm"};
    screen->timeLeftVXMM = "25s";
    screen->timeLeftFont = &mFont::tahoma_7b_yellow;
    screen->percentWin = 12;
    screen->percentWinDecimals = "5";
  }
  void TearDown() override {
    s().isPaintVXMM = false;
    screen->texts.clear();
    TextPaintTest::TearDown();
  }
  void paint() {
    batch.clear();
    screen->paintVXMM(g);
  }
  int half() { return s().popupW / 2; }
  float barX() { return static_cast<float>(s().popupX + s().popupW / 2 - half() / 2); }
};

TEST_F(DrawWindowTest, TheChanceBarAndItsFigure) {
  struct Case {
    int percent;
    std::string decimals, figure;
    int red;  // the red part's width; -1: the whole bar
  } cases[] = {
      {0, "0", "0.0%", 1},         {100, "00", "100.00%", -1}, {12, "5", "12.5%", 12 * 87 / 100},
      {30'000, "", "30000.%", -1}, {-5, "1", "-5.1%", 1},
  };
  for (const Case& c : cases) {
    screen->percentWin = c.percent;
    screen->percentWinDecimals = c.decimals;
    paint();
    const std::vector<RectF> red = fills(kRed);
    ASSERT_EQ(red.size(), 1u) << c.figure;
    EXPECT_EQ(red[0].x, barX()) << c.figure;
    EXPECT_EQ(red[0].y, s().ystart + 42.f) << c.figure;
    EXPECT_EQ(red[0].w, c.red < 0 ? half() : c.red) << c.figure;
    EXPECT_EQ(red[0].h, 12.f) << c.figure;
    EXPECT_EQ(mark(c.figure).y, s().ystart + 42) << c.figure;
  }
}

TEST_F(DrawWindowTest, ATitleMovesEveryLineTenPixelsDown) {
  const auto& t = mResources::t();
  for (const bool titled : {false, true}) {
    screen->textsTitle = titled ? "Vòng xoay may mắn" : "";
    paint();
    const int top = s().popupY + (titled ? 25 : 15);
    EXPECT_EQ(s().ystart, top);
    EXPECT_EQ(mark("25s").y, top + 12) << titled;
    EXPECT_EQ(mark(t.winRateLabel).y, top + 30) << titled;
    EXPECT_EQ(s().scrMain->height, s().popupH - 42 - (titled ? 10 : 0)) << titled;
    EXPECT_EQ(mark("Người chơi: 12").y, top + 48 + 24) << titled;
    EXPECT_EQ(s().indexRowMax, 4);
  }
}

TEST_F(DrawWindowTest, TheLinesTakeTheAlertsTagsAndOnlyThoseInViewAreDrawn) {
  screen->timeLeftFont = &mFont::tahoma_7b_red;
  paint();
  EXPECT_EQ(pictureFont("25s"), &mFont::tahoma_7b_red());
  EXPECT_EQ(pictureFont("Giải thưởng: 1.000.000 Xu"), &mFont::tahoma_7_yellow());
  EXPECT_EQ(pictureFont("Người chơi: 12"), &mFont::tahoma_7_yellow());
  EXPECT_EQ(pictureFont("Người thắng: Kiếm"), &mFont::tahoma_7_white());
  EXPECT_FALSE(hasText("c0Người thắng: Kiếm"));

  // 10,000 lines: every one counted, a screenful drawn; scrolled, the font in force still follows
  // the tags of the lines above the view.
  screen->texts.assign(10'000, "dòng");
  screen->texts[0] = "c4dòng đầu";
  for (const int cmy : {0, 30'000}) {
    s().scrMain->cmy = static_cast<int16_t>(cmy);
    paint();
    EXPECT_EQ(s().indexRowMax, 10'000);
    EXPECT_GT(drawnTimes("dòng"), 5) << cmy;
    EXPECT_LT(drawnTimes("dòng"), 30) << cmy;
    EXPECT_EQ(pictureFont("dòng"), &mFont::tahoma_7b_red()) << cmy;
  }
}

class CardWindowTest : public TextPaintTest {
 protected:
  void SetUp() override {
    TextPaintTest::SetUp();
    picture(1414, 20, 20, kBackRgb);
    picture(154, 22, 22, kFaceRgb);
    addTemplate(kCardItem, kItemRgb);
    addTemplate(kPlaceholder, kPlaceholderRgb);
    s().isPaintLatHinh = true;
    s().indexTitle = 1;
    s().indexSelect = 0;
    s().indexCard = -1;
    s().arrItemSprin.clear();
    s().numSprinLeft = 3;
  }
  void TearDown() override {
    s().isPaintLatHinh = false;
    s().arrItemSprin.clear();
    TextPaintTest::TearDown();
  }
  static void addTemplate(int id, uint32_t rgb) {
    ItemTemplates::add(windows::item(id, 0, 0)->template_);
    picture(windows::kIconBase + id, 14, 14, rgb);
  }
  void paint(int tick = 0) {
    GameCanvas::st().gameTick = tick;
    batch.clear();
    screen->paintLatHinh(g);
  }
  // A flip of card 4 `ms` ago: card 4 of the known item, card 7 of no template.
  void flipped(int64_t ms) {
    s().arrItemSprin.assign(9, static_cast<int16_t>(kCardItem));
    s().arrItemSprin[7] = -1;
    s().indexCard = 4;
    s().timeSprin = Clock::now();
    clock->advance(ms);
  }
  // The top-left corner of card k's focus frame.
  std::pair<float, float> frameOf(int k) {
    return {static_cast<float>(s().xstart + 40 * (k % 3)),
            static_cast<float>(s().ystart + 40 * (k / 3) + 10)};
  }
  bool framed(int k, uint32_t rgb) {
    const auto [x, y] = frameOf(k);
    return outlined(rgb, x, y, 29);
  }
};

TEST_F(CardWindowTest, TheCardsByTimeAfterAFlip) {
  struct Case {
    const char* name;
    int64_t ms;  // -1: before any flip
    size_t backs, faces, items, placeholders;
  } cases[] = {
      {"before any flip", -1, 9, 0, 0, 0},
      {"500 ms after a flip of card 4", 500, 9 + 8, 9, 1, 0},
      {"999 ms after", 999, 9 + 8, 9, 1, 0},
      {"1,000 ms after", 1000, 9, 9, 8, 1},
  };
  for (const Case& c : cases) {
    if (c.ms >= 0) flipped(c.ms);
    paint();
    EXPECT_EQ(fills(kBackRgb).size(), c.backs) << c.name;
    EXPECT_EQ(fills(kFaceRgb).size(), c.faces) << c.name;
    EXPECT_EQ(fills(kItemRgb).size(), c.items) << c.name;
    EXPECT_EQ(fills(kPlaceholderRgb).size(), c.placeholders) << c.name;
    EXPECT_TRUE(framed(0, 0xFFFFFF)) << c.name;
    EXPECT_TRUE(framed(8, 0x923200)) << c.name;
  }
  EXPECT_EQ(s().xstart, s().popupX + 33);
  EXPECT_EQ(s().ystart, s().popupY + 40);
  EXPECT_TRUE(hasText(mResources::t().flipsLeftLabel + "3"));
  // A card of the answer outside the grid's nine flips none; during the first second a flipped
  // card of no template shows its face ground alone.
  flipped(0);
  s().indexCard = 9;
  paint();
  EXPECT_EQ(fills(kItemRgb).size(), 0u);
  EXPECT_EQ(fills(kBackRgb).size(), 9u + 9u);
  s().indexCard = 7;
  paint();
  EXPECT_EQ(fills(kItemRgb).size(), 0u);
  EXPECT_EQ(fills(kPlaceholderRgb).size(), 0u);
  EXPECT_EQ(fills(kBackRgb).size(), 9u + 8u);
}

TEST_F(CardWindowTest, TheFlippedCardsFrameBlinksEveryFiveFrames) {
  struct Case {
    bool dealt;
    int tick;
    uint32_t rgb;
  } cases[] = {
      {false, 5, 0x923200}, {true, 4, 0x923200},  {true, 5, 0xCC9933},
      {true, 9, 0xCC9933},  {true, 10, 0x923200},
  };
  for (const Case& c : cases) {
    s().arrItemSprin.clear();
    s().indexCard = 4;
    if (c.dealt) flipped(2000);
    paint(c.tick);
    EXPECT_TRUE(framed(4, c.rgb)) << c.dealt << " " << c.tick;
  }
  s().indexTitle = 0;
  paint(5);
  EXPECT_FALSE(framed(4, 0xCC9933));
  EXPECT_FALSE(framed(0, 0xFFFFFF));
}

TEST_F(CardWindowTest, APanelHalfAsWideOnALargeScreen) {
  for (const bool large : {false, true}) {
    GameCanvas::st().isTouchControlLargeScreen = large;
    paint();
    const int w = large ? s().popupW / 2 + 20 : s().popupW;
    EXPECT_TRUE(outlined(0xCF9F38, s().popupX + 8.f, s().popupY + 32.f, w - 16.f)) << large;
  }
  GameCanvas::st().isTouchControlLargeScreen = false;
}

// Both painters, 600 frames on the manual clock through a flip and a draw's end: nothing sent,
// the soft keys, the draw's wait, the cards and the card task's loaded mark as they were.
TEST_F(CardWindowTest, ThePaintersSendNothingAndChangeNoState) {
  s().isPaintVXMM = true;
  screen->texts = {"c3Giải thưởng"};
  screen->timeLeftVXMM = "05s";
  screen->isWaitVXMM = false;
  screen->center = std::make_shared<Command>("Tham gia", 1701);
  flipped(0);
  s().textSprin.assign(9, "10000");
  // A card task waiting for its window: only the screen's update may mark it loaded.
  auto flipper = std::make_shared<AutoLatHinh>();
  Code::st().aLatHinh = flipper;
  sent();
  const auto center = screen->center;
  for (int frame = 0; frame < 600; ++frame) {
    paint(frame);
    screen->paintVXMM(g);
    clock->advance(50);
  }
  EXPECT_TRUE(sent().empty());
  EXPECT_EQ(screen->center, center);
  EXPECT_FALSE(screen->isWaitVXMM);
  EXPECT_EQ(screen->timeLeftVXMM, "05s");
  EXPECT_EQ(s().indexCard, 4);
  EXPECT_EQ(s().textSprin, std::vector<std::string>(9, "10000"));
  EXPECT_EQ(s().arrItemSprin.size(), 9u);
  EXPECT_FALSE(flipper->doneLoad);
  Code::st().aLatHinh.reset();
  s().isPaintVXMM = false;
}

}  // namespace
}  // namespace qel
