// The painter kit's rectangles: the pixels of a rectangle that no hole covers, as few rectangles
// as its bands of rows give, each pixel once.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "screen/GameScr_paint_kit.h"

namespace qel {
namespace {

namespace kit = paintkit;

TEST(PaintKitBoxes, UncoveredPixelsOnceInFewRectangles) {
  struct Case {
    const char* name;
    kit::Box r;
    std::vector<kit::Box> holes;
    size_t boxes;  // how many rectangles
  } cases[] = {
      {"no hole", {2, 3, 10, 8}, {}, 1},
      {"a hole inside: above, beside it twice, below", {0, 0, 10, 10}, {{3, 3, 4, 4}}, 4},
      {"a hole over all", {0, 0, 10, 10}, {{-1, -1, 12, 12}}, 0},
      {"a hole outside", {0, 0, 10, 10}, {{20, 0, 4, 4}, {0, 10, 4, 4}}, 1},
      {"a hole across the top edge", {0, 0, 10, 10}, {{2, -5, 3, 8}}, 3},
      {"overlapping holes", {0, 0, 10, 10}, {{1, 1, 4, 4}, {3, 3, 4, 4}}, 8},
      // A grid of 2 x 2 cells of 4 with gaps of 1 and a margin of 1: a gap row, a band of three
      // gaps, a gap row, a band of three gaps, a gap row.
      {"a grid of cells",
       {0, 0, 11, 11},
       {{1, 1, 4, 4}, {6, 1, 4, 4}, {1, 6, 4, 4}, {6, 6, 4, 4}},
       9},
      // Cells of two heights in a row: the band of the shorter one ends first.
      {"cells of two heights", {0, 0, 11, 7}, {{1, 1, 4, 4}, {6, 1, 4, 5}}, 7},
      {"an empty rectangle", {0, 0, 0, 5}, {{1, 1, 2, 2}}, 0},
  };
  for (const Case& c : cases) {
    const auto out = kit::uncovered(c.r, c.holes);
    EXPECT_EQ(out.size(), c.boxes) << c.name;
    // Every pixel around r: drawn once when in r and in no hole, else never.
    for (int y = c.r.y - 2; y < c.r.y + c.r.h + 2; ++y)
      for (int x = c.r.x - 2; x < c.r.x + c.r.w + 2; ++x) {
        auto in = [&](const kit::Box& b) {
          return x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h;
        };
        bool holed = false;
        for (const kit::Box& h : c.holes) holed |= in(h);
        const int want = in(c.r) && !holed ? 1 : 0;
        int drawn = 0;
        for (const kit::Box& b : out) drawn += in(b);
        EXPECT_EQ(drawn, want) << c.name << " at " << x << ", " << y;
      }
    for (const kit::Box& b : out) EXPECT_TRUE(b.w > 0 && b.h > 0) << c.name;
  }
}

TEST(PaintKitBoxes, OverlapOfTwoRectangles) {
  struct Case {
    kit::Box a, b;
    std::optional<kit::Box> both;
  } cases[] = {
      {{0, 0, 10, 10}, {5, 5, 10, 10}, kit::Box{5, 5, 5, 5}},
      {{0, 0, 10, 10}, {2, 3, 4, 5}, kit::Box{2, 3, 4, 5}},
      {{0, 0, 10, 10}, {10, 0, 5, 5}, std::nullopt},  // touching edges share no pixel
      {{0, 0, 10, 10}, {3, 3, 0, 4}, std::nullopt},
      {{-5, -5, 10, 10}, {-10, 0, 8, 20}, kit::Box{-5, 0, 3, 5}},
  };
  for (const Case& c : cases) EXPECT_EQ(kit::overlap(c.a, c.b), c.both);
}

}  // namespace
}  // namespace qel
