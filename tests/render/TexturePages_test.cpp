// Texture pages without a GL context: what goes on a page, regions given back at the next
// collect, a full page starting another, tall columns in bands, and the switch that gives every
// picture a texture of its own.
#include "render/TexturePages.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "render/Texture.h"
#include "support/ProcessState.h"

namespace qel {
namespace {

// A picture whose pixel (x, y) is (x, y, seed, 255).
Pixmap pattern(int w, int h, int seed = 7) {
  Pixmap p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      p.setPixel(x, y,
                 (uint32_t(x & 0xFF) << 24) | (uint32_t(y & 0xFF) << 16) |
                     (uint32_t(seed & 0xFF) << 8) | 0xFF);
  return p;
}

const Texture* sheetOf(const Texture& t, float v0 = 0, float v1 = 1) {
  return t.placement(v0, v1).sheet;
}

class TexturePagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TexturePages::collect();
    pagesBefore = TexturePages::pageCount();
  }
  void TearDown() override {
    TexturePages::setEnabled(true);
    TexturePages::collect();
    EXPECT_EQ(TexturePages::pageCount(), pagesBefore) << "pages kept after their pictures went";
  }
  test::ProcessStateScope process;  // no pictures of earlier tests left on pages
  int pagesBefore = 0;
};

TEST_F(TexturePagesTest, SmallPicturesSharePagesAndLargeOnesKeepTheirOwn) {
  struct Case {
    int w, h;
    bool onPage;
  } cases[] = {
      {1, 1, true},   {48, 48, true},   {512, 512, true}, {513, 8, false},
      {8, 513, true}, {64, 2454, true}, {65, 600, false}, {20, 9000, true},
  };
  auto first = Texture::picture(pattern(4, 4));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    auto t = Texture::picture(pattern(c.w, c.h));
    EXPECT_EQ(t->onPage(), c.onPage);
    EXPECT_EQ(t->width(), c.w);
    EXPECT_EQ(t->height(), c.h);
    const Texture* sheet = sheetOf(*t, 0, 1.0f / static_cast<float>(c.h));
    if (c.onPage) {
      EXPECT_NE(sheet, t.get());
      EXPECT_GE(sheet->width(), TexturePages::kMaxPictureSide);
      if (c.w * c.h < 512 * 512) {
        EXPECT_EQ(sheet, sheetOf(*first)) << "shares the first page";
      }
    } else {
      EXPECT_EQ(sheet, t.get());
    }
    // The picture keeps its pixels where no GL context holds them.
    EXPECT_EQ(t->pixel(c.w - 1, c.h - 1), pattern(c.w, c.h).getPixel(c.w - 1, c.h - 1));
  }
}

TEST_F(TexturePagesTest, RegionsComeBackAtTheNextCollectAndAPageGoesWithItsLast) {
  auto a = Texture::picture(pattern(512, 512));
  auto b = Texture::picture(pattern(512, 512));
  const Texture* page = sheetOf(*a);
  ASSERT_EQ(sheetOf(*b), page);
  const int corner[2] = {a->placement(0, 1).x, a->placement(0, 1).y};
  const int regions = TexturePages::regionCount();
  a.reset();
  EXPECT_EQ(TexturePages::regionCount(), regions) << "still queued in this frame, maybe";
  auto c = Texture::picture(pattern(512, 512));
  EXPECT_FALSE(sheetOf(*c) == page && c->placement(0, 1).x == corner[0] &&
               c->placement(0, 1).y == corner[1]);
  c.reset();
  TexturePages::collect();
  EXPECT_EQ(TexturePages::regionCount(), regions - 1);
  auto d = Texture::picture(pattern(512, 512));
  EXPECT_EQ(sheetOf(*d), page);
  EXPECT_EQ(d->placement(0, 1).x, corner[0]);
  EXPECT_EQ(d->placement(0, 1).y, corner[1]);
  const int pages = TexturePages::pageCount();
  b.reset();
  d.reset();
  TexturePages::collect();
  EXPECT_EQ(TexturePages::pageCount(), pages - 1);
}

// A page starts at the largest picture's size and grows in place when it is full; a full page
// starts another.
TEST_F(TexturePagesTest, APageGrowsInPlaceAndAFullPageStartsAnother) {
  const int perPage = (TexturePages::kPageSide / 512) * (TexturePages::kPageSide / 512);
  std::vector<std::shared_ptr<Texture>> held;
  held.push_back(Texture::picture(pattern(512, 512, 0)));
  const Texture::Placement first = held[0]->placement(0, 1);
  EXPECT_EQ(first.sheet->width(), TexturePages::kMaxPictureSide) << "a new page starts small";
  for (int i = 1; i <= perPage; ++i) {
    held.push_back(Texture::picture(pattern(512, 512, i)));
    ASSERT_TRUE(held.back()->onPage());
  }
  const Texture::Placement grown = held[0]->placement(0, 1);
  EXPECT_EQ(grown.sheet->width(), TexturePages::kPageSide);
  EXPECT_EQ(grown.x, first.x);
  EXPECT_EQ(grown.y, first.y);
  std::map<const Texture*, int> onSheet;
  for (const auto& t : held) ++onSheet[sheetOf(*t)];
  EXPECT_GE(onSheet.size(), 2u);
  for (const auto& [sheet, n] : onSheet) EXPECT_LE(n, perPage);
  for (int i = 0; i <= perPage; ++i)
    EXPECT_EQ(held[static_cast<size_t>(i)]->pixel(3, 5), pattern(512, 512, i).getPixel(3, 5));
}

TEST_F(TexturePagesTest, ATallColumnIsKeptInBandsThatHoldEveryShortRegion) {
  const int h = 2454;
  auto column = Texture::picture(pattern(10, h));
  ASSERT_TRUE(column->onPage());
  const float H = static_cast<float>(h);
  // Every region up to the overlap tall, wherever it starts, comes from a page.
  for (int rows : {1, 14, TexturePages::kBandOverlap}) {
    for (int y = 0; y + rows <= h; ++y) {
      const Texture::Placement at = column->placement(y / H, (y + rows) / H);
      ASSERT_NE(at.sheet->height(), h) << rows << " rows from " << y << ": not from a band";
      // The region lies on the page.
      ASSERT_GE(at.y + y, 0);
      ASSERT_LE(at.y + y + rows, at.sheet->height());
    }
  }
  // A taller region across two bands is drawn from the picture's own texture.
  const Texture::Placement whole = column->placement(0, 1);
  ASSERT_TRUE(whole.sheet);
  EXPECT_EQ(whole.sheet->height(), h);
  EXPECT_EQ(whole.x, 0);
  EXPECT_EQ(whole.y, 0);
}

TEST_F(TexturePagesTest, SwitchedOffEveryPictureDrawsFromATextureOfItsOwn) {
  auto before = Texture::picture(pattern(30, 20));
  auto column = Texture::picture(pattern(10, 1000));
  ASSERT_TRUE(before->onPage());
  TexturePages::setEnabled(false);
  auto after = Texture::picture(pattern(30, 20));
  EXPECT_FALSE(after->onPage());
  EXPECT_EQ(sheetOf(*after), after.get());
  // The region made before draws from a copy with its pixels; the column from its own texture.
  const Texture* copy = sheetOf(*before);
  ASSERT_NE(copy, sheetOf(*after));
  EXPECT_EQ(copy->width(), 30);
  EXPECT_EQ(copy->height(), 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x) ASSERT_EQ(copy->pixel(x, y), before->pixel(x, y));
  EXPECT_EQ(sheetOf(*column, 0, 0.01f)->height(), 1000);
  TexturePages::setEnabled(true);
  EXPECT_NE(sheetOf(*before)->width(), 30);
  EXPECT_NE(sheetOf(*column, 0, 0.01f)->height(), 1000);
}

}  // namespace
}  // namespace qel
